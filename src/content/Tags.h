#pragma once
// The tags a scene may give its objects. The game's code only compares tags, so a misspelt tag
// in content would fail silently; the loaders refuse tags that are not in this list.

#include <string>
#include <vector>

namespace orv {

/// Every tag the game knows, "Untagged" first, in the order docs/CONTENT.md lists them.
const std::vector<std::string>& knownTags();
bool isKnownTag(const std::string& tag);

}  // namespace orv
