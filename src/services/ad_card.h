// What the offline services kit shows while one of its simulated ads runs: a full-screen card
// (template "UI/Ad Card") that says which kind of ad it stands for, counts the seconds down and
// has a close button. The kit opens it, feeds it the time left and closes it; the card only tells
// the kit when the player closes it early.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace wisp {

class Button;
class Text;

class AdCard : public Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Ad Card";

  Ref<Text> title;
  Ref<Text> countdownLabel;
  Ref<Button> closeButton;

  // A new card on top of the screen, titled `heading`; null (with a log line) when the template
  // cannot be built. `onClose` runs when the player presses the close button.
  static AdCard* Open(const std::string& heading, std::function<void()> onClose);

  void ShowSecondsLeft(float seconds);
  // Takes the card off the screen (at the end of the frame).
  void Close();

 private:
  std::function<void()> onClose_;
};

}  // namespace wisp
