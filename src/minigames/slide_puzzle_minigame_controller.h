// The sliding-tile picture puzzle on a 2 × 2 board: three picture tiles and an empty cell. A
// tapped tile next to the empty cell slides into it. The board is shuffled by legal moves only,
// so it is always solvable; once every tile is home the whole picture is revealed and OnSuccess
// runs. Cell index = row × size + column, row 0 at the top. A tile's object name is its home cell.
#pragma once

#include <vector>

#include "platform/reflect/codec.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class SlidePuzzleMinigameController : public Component {
 public:
  static constexpr float kGap = 0.01f;           // board units between tiles
  static constexpr float kShuffleDelay = 0.1f;   // seconds
  static constexpr int kMaxShufflePasses = 100;
  static constexpr int kMaxShuffleAttempts = 10000;  // draws per pass

  Ref<Object> gameTransform;  // the board; its local square spans −1..+1 in x and y
  TemplateRef piecePrefab;    // one tile: a quad with a collider showing the picture
  int layerMask = -1;         // the layers a tap may hit (the tiles)
  EventList OnSuccess;
  // ---- run-time state ----
  std::vector<Ref<Object>> pieces;  // list position = cell index
  int emptyLocation = 0;
  int size = 2;
  bool shuffling = false;
  bool isCompleted = false;

  bool CheckCompletion() const;
  // Tries up, down, left and right on cell `i`; true when the tile moved.
  bool TryMoves(int i);

  void Start() override;
  void Update() override;

 private:
  void CreatePieces(float gap);
  bool SwapIfValid(int i, int offset, int colCheck);
  void ShufflePass();
  Sequence DelayedShuffle(float delay);
  void Complete();
  int CellOf(const Object& tile) const;
};

}  // namespace wisp
