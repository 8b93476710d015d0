#pragma once
// The table of behaviours in docs/CONTENT.md, made from the registry so that the docs say exactly
// what rooms and prefabs may use: each behaviour with its public fields (type, start value,
// meaning, whether it names a scene) and the interface handlers buttons may name.

#include <string>

#include "content/BehaviourRegistry.h"

namespace orv {

/// The Markdown table, one row per behaviour in name order, ending with a newline.
std::string behaviourTable(const BehaviourRegistry& registry);

/// A field value as the table shows it: true, 3, 1.5, "text", 1, 2, 0.
std::string fieldValueText(const FieldValue& value);

}  // namespace orv
