/*
 * Passes help requests on to a window that EnsureWindow builds on first use.
 */
#include "screens/HelpViewer.h"

#include "screens/HelpWindow.h"

namespace bj {

HelpViewer::HelpViewer() = default;
// Defined here because unique_ptr needs the complete HelpWindow to delete it.
HelpViewer::~HelpViewer() = default;

HelpWindow& HelpViewer::EnsureWindow() {
  if (!window_) window_ = std::make_unique<HelpWindow>();
  return *window_;
}

void HelpViewer::LoadHelpText() {
  EnsureWindow().LoadHelpText();
  loaded_ = true;
}

void HelpViewer::ShowTopic(int offset) {
  if (!loaded_) LoadHelpText();
  // loaded_ is set only after EnsureWindow, so window_ is not null here.
  window_->ShowTopic(offset);
}

HelpMenuCallbacks HelpViewer::MenuCallbacks() {
  // Both callbacks capture this, so the viewer must outlive the menus using them.
  return {[this] { LoadHelpText(); }, [this](int offset) { ShowTopic(offset); }};
}

}  // namespace bj
