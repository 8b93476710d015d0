#pragma once
// The system services behind sharing and store links: on the desktop the shared text goes to the
// clipboard and links open in the browser (through SDL); a headless run only records what was
// asked, so that tests and scenarios can read it.

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace orv {

/// The desktop: `share` copies the subject and the body, one line each, to the clipboard and
/// returns a line that says so (or why it could not); `openLink` asks the system's browser.
class DesktopPhone : public PhoneServices {
 public:
  std::string share(const std::string& subject, const std::string& body) override;
  void openLink(const std::string& url) override;
};

/// Records every request, in order, as "share: SUBJECT | BODY" and "open: URL"; does nothing else.
class RecordingPhone : public PhoneServices {
 public:
  std::string share(const std::string& subject, const std::string& body) override;
  void openLink(const std::string& url) override;
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::vector<std::string> requests_;
};

/// The text the desktop puts on the clipboard for a share.
std::string sharedText(const std::string& subject, const std::string& body);

}  // namespace orv
