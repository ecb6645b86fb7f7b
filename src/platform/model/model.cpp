/*
 * Derives a node's path and the model's largest morph target count from its plain lists.
 */
#include "platform/model/model.h"

#include <algorithm>

namespace wisp {

std::string Model::NodePath(int node) const {
  std::string path;
  // Climbs to the root, prepending names; a negative index gives "".
  for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent)
    path = path.empty() ? nodes[static_cast<size_t>(n)].name : nodes[static_cast<size_t>(n)].name + "/" + path;
  return path;
}

int Model::morphTargetCount() const {
  int most = 0;
  for (const ModelMesh& m : meshes) most = std::max(most, m.targetCount());
  return most;
}

}  // namespace wisp
