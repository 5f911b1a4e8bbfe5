#pragma once
// Owns the one help window of the program. The window is created, hidden, the first time
// help is needed and lives until the viewer goes; its Exit only hides it.
#include <memory>

#include "widgets/HelpTopics.h"

namespace bj {

class HelpWindow;

class HelpViewer {
 public:
  HelpViewer();
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // A "&Help" menu was opened: read the help text again (creating the window, hidden).
  void LoadHelpText();
  // A topic was chosen: show the window at the offset. Loads the text first if it never was.
  void ShowTopic(int offset);

  // What a screen's "&Help" menu calls back; hand it to AddHelpMenu.
  HelpMenuCallbacks MenuCallbacks();

  // The window, or nullptr while no help was asked for yet.
  HelpWindow* Window() const { return window_.get(); }

 private:
  HelpWindow& EnsureWindow();

  std::unique_ptr<HelpWindow> window_;
  bool loaded_ = false;
};

}  // namespace bj
