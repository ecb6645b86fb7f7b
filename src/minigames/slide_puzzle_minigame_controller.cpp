/*
 * Builds, scrambles and plays a sliding picture puzzle. Start makes the tiles, and a delayed
 * sequence scrambles them through the same TryMoves that a tap uses. pieces is kept in cell order
 * and emptyLocation has to point at the hidden tile's entry, so a swap changes the list, both
 * positions and emptyLocation together. The shuffling flag keeps the board, still solved at first,
 * from counting as a win before the scramble is done.
 */
#include "minigames/slide_puzzle_minigame_controller.h"

#include <string>

#include "minigames/tap_ray.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"

namespace wisp {

void SlidePuzzleMinigameController::Start() {
  transform().SetParent(nullptr, true);
  shuffling = true;
  pieces.clear();
  size = 2;
  CreatePieces(kGap);
  StartSequence(DelayedShuffle(kShuffleDelay));
}

void SlidePuzzleMinigameController::CreatePieces(float gap) {
  Object* board = gameTransform.get();
  if (!board || !piecePrefab) {
    Log::Warning("SlidePuzzleMinigameController on \"" + gameObject().name() +
                 "\": gameTransform or piecePrefab is not set; the puzzle has no tiles");
    return;
  }
  const float w = 1.0f / static_cast<float>(size);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      Object* tile = Instantiate(*piecePrefab.prefab, &board->transform());
      if (!tile) continue;
      pieces.emplace_back(tile);
      const float fc = static_cast<float>(c), fr = static_cast<float>(r);
      // Places the tile's centre in the board's square. With size 2, w is 0.5, so cell 1 (row 0,
      // column 1) lies at x = -1 + 0.5 + 1 = 0.5 and y = 1 - 0.5 = 0.5, with a scale of 1 - 0.01 =
      // 0.99.
      tile->transform().SetLocalPosition(Vec3(-1 + w + 2 * w * fc, 1 - w - 2 * w * fr, 0));
      tile->transform().SetLocalScale(Vec3(2 * w - gap));
      const int cell = r * size + c;
      tile->SetName(std::to_string(cell));
      if (r == size - 1 && c == size - 1) {
        tile->SetActive(false);  // the empty cell; it keeps the whole picture
        emptyLocation = cell;
        continue;
      }
      // Texture v grows upwards while rows count downwards, hence the 1 - ... terms. Cell 0 shows
      // u 0.005 to 0.495 and v 0.505 to 0.995; half the gap is trimmed from each side so the
      // picture lines up across tiles.
      if (ShapeRenderer* look = tile->GetComponentInChildren<ShapeRenderer>(true))
        look->textureRect = Vec4(w * fc + gap / 2, 1 - w * (fr + 1) + gap / 2, w * (fc + 1) - gap / 2, 1 - w * fr - gap / 2);
    }
}

bool SlidePuzzleMinigameController::SwapIfValid(int i, int offset, int colCheck) {
  // colCheck is the column where a sideways move would wrap into another row: moving right passes
  // size - 1, so cell 1 is refused when the empty cell is 2, although 1 + 1 = 2. Vertical moves
  // pass size, which i % size never equals.
  if (i % size == colCheck || i + offset != emptyLocation) return false;
  const int cells = static_cast<int>(pieces.size());
  if (i < 0 || i >= cells || emptyLocation < 0 || emptyLocation >= cells) return false;
  Object* tile = pieces[i].get();
  Object* empty = pieces[emptyLocation].get();
  if (!tile || !empty) return false;
  const Vec3 tileAt = tile->transform().localPosition();
  tile->transform().SetLocalPosition(empty->transform().localPosition());
  empty->transform().SetLocalPosition(tileAt);
  std::swap(pieces[i], pieces[emptyLocation]);
  emptyLocation = i;
  return true;
}

bool SlidePuzzleMinigameController::TryMoves(int i) {
  return SwapIfValid(i, -size, size) || SwapIfValid(i, +size, size) || SwapIfValid(i, -1, 0) ||
         SwapIfValid(i, +1, size - 1);
}

void SlidePuzzleMinigameController::ShufflePass() {
  const int moves = size * size * size;
  int remembered = 0;
  // A board whose tiles are missing can refuse every move: the attempts are bounded.
  for (int made = 0, attempts = 0; made < moves && attempts < kMaxShuffleAttempts; ++attempts) {
    const int drawn = Random::Range(0, size * size);
    // After a successful move, remembered is the cell the tile slid into, and drawing it would
    // undo that move. A refused draw overwrites it with the present empty cell, so undoing becomes
    // rarer but not impossible.
    if (drawn == remembered) continue;
    remembered = emptyLocation;
    if (TryMoves(drawn)) ++made;
  }
}

Sequence SlidePuzzleMinigameController::DelayedShuffle(float delay) {
  co_await Wait(delay);
  // The moves of a pass can cancel out and leave the board solved, so passes repeat until it is
  // not, up to the limit.
  for (int pass = 0; pass < kMaxShufflePasses && CheckCompletion(); ++pass) ShufflePass();
  shuffling = false;
}

bool SlidePuzzleMinigameController::CheckCompletion() const {
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Names hold the home cells, so renaming a tile makes the board unsolvable. The hidden tile is
    // compared too.
    const Object* tile = pieces[i].get();
    if (!tile || tile->name() != std::to_string(i)) return false;
  }
  return true;
}

int SlidePuzzleMinigameController::CellOf(const Object& tile) const {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].get() == &tile) return static_cast<int>(i);
  return -1;
}

void SlidePuzzleMinigameController::Update() {
  if (isCompleted) return;
  // Tested before the tap is read, so a winning move is noticed on the next frame.
  if (!shuffling && CheckCompletion()) {
    Complete();
    return;
  }
  Collider* hit = minigame_input::TappedCollider(layerMask);
  if (!hit) return;
  // The collider may sit on a child of the tile, so the search climbs to the first object listed
  // in pieces. The tap ends there even when that tile cannot move.
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    const int cell = CellOf(t->gameObject());
    if (cell < 0) continue;
    TryMoves(cell);
    return;
  }
}

void SlidePuzzleMinigameController::Complete() {
  isCompleted = true;
  // A board built without its tiles stops here, marked completed but without running OnSuccess.
  if (pieces.size() < 4) return;
  // On a solved board, entry 3 is the hidden tile, whose texture was never cropped. Centred and
  // scaled to 2, it takes the place of the three small tiles.
  if (Object* picture = pieces[3].get()) {
    picture->transform().SetLocalPosition(Vec3(0));
    picture->transform().SetLocalScale(Vec3(2));
    picture->SetActive(true);
  }
  for (int i = 0; i < 3; ++i)
    if (Object* tile = pieces[i].get()) tile->SetActive(false);
  OnSuccess.Invoke();
}

WISP_COMPONENT(SlidePuzzleMinigameController, Component) {
  t.Field("gameTransform", &SlidePuzzleMinigameController::gameTransform);
  t.Field("piecePrefab", &SlidePuzzleMinigameController::piecePrefab);
  t.Field("layerMask", &SlidePuzzleMinigameController::layerMask);
  t.Field("OnSuccess", &SlidePuzzleMinigameController::OnSuccess);
}

}  // namespace wisp
