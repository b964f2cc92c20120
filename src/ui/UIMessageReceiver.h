#pragma once
#include <string_view>

namespace engine::ui {

// Components that answer named messages from templates (a tweener's "onFinished": ["ClosePopUI"]).
// A message goes to the sender's object first, then up its parents, until one receiver takes it.
class UIMessageReceiver {
  public:
    virtual ~UIMessageReceiver() = default;
    // True when the message was for this receiver.
    virtual bool OnUIMessage(std::string_view message) = 0;
};

}  // namespace engine::ui
