/*
 * Two ways to serve share and link requests: DesktopPhone hands them to SDL and logs a failure,
 * while RecordingPhone appends them to requests_ and touches nothing outside.
 */
#include "platform/devices/Phone.h"

#include <SDL.h>

#include "platform/support/Log.h"

namespace orv {

std::string sharedText(const std::string& subject, const std::string& body) { return subject + "\n" + body; }

std::string DesktopPhone::share(const std::string& subject, const std::string& body) {
  if (SDL_SetClipboardText(sharedText(subject, body).c_str()) != 0) {
    logMessage(std::string("could not copy to the clipboard: ") + SDL_GetError());
    return "Could not copy to the clipboard";
  }
  return "Copied to the clipboard: " + subject;
}

void DesktopPhone::openLink(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) logMessage("could not open " + url + ": " + SDL_GetError());
}

std::string RecordingPhone::share(const std::string& subject, const std::string& body) {
  requests_.push_back("share: " + subject + " | " + body);
  // The same reply as a successful desktop share, so a caller sees the same text in a headless
  // run.
  return "Copied to the clipboard: " + subject;
}

void RecordingPhone::openLink(const std::string& url) { requests_.push_back("open: " + url); }

}  // namespace orv
