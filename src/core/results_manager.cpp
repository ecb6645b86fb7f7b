#include "core/results_manager.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

void ResultsManager::ShowResultsScreen(bool /*win*/) {}

WISP_COMPONENT(ResultsManager, Component) {
  t.Method("ShowResultsScreen", &ResultsManager::ShowResultsScreen);
}

}  // namespace wisp
