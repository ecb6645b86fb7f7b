/*
 * Registers the fields of Reaction under the names that stored data uses.
 */
#include "scripting/reaction.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_STRUCT(Reaction) {
  t.Field("collider", &Reaction::collider);
  t.Field("OnCollide", &Reaction::OnCollide);
}

}  // namespace wisp
