#pragma once
// The one list of a state record's fields, written beside the record as its static `fields()`: each
// field's name (as save files, the save tool and the state dump spell it) and its member pointer,
// in declaration order. Everything that walks a record's fields walks this list, and
// `listsEveryMember` lets the record check at compile time that the list leaves no member out.

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace orv {

/// A member held by shared_ptr: an object the record shares with another record (see Statics.h).
template <class T>
inline constexpr bool kIsSharedObject = false;
template <class T>
inline constexpr bool kIsSharedObject<std::shared_ptr<T>> = true;

/// One field of `Record`. `savedAs` is a member pointer of the saved-game record when the field is
/// saved and put back as that one, or nullptr when it is not saved.
template <class Record, class Member, class SavedAs = std::nullptr_t>
struct Field {
  const char* name;
  Member Record::*member;
  SavedAs savedAs = nullptr;

  static constexpr bool kSaved = !std::is_same_v<SavedAs, std::nullptr_t>;

  /// The field in `self` (const or not); a shared object is given as the object itself.
  template <class Self>
  auto& in(Self& self) const {
    auto& held = self.*member;
    if constexpr (!kIsSharedObject<Member>) {
      return held;
    } else if constexpr (std::is_const_v<Self>) {
      return std::as_const(*held);
    } else {
      return *held;
    }
  }
};

/// A field that is not saved.
template <class Record, class Member>
constexpr Field<Record, Member> field(const char* name, Member Record::*member) {
  return {name, member};
}

/// A field saved as the field `savedAs` of the saved-game record, which has the same type.
template <class Record, class Member, class Saved>
constexpr Field<Record, Member, Member Saved::*> field(const char* name, Member Record::*member,
                                                        Member Saved::*savedAs) {
  return {name, member, savedAs};
}

/// Calls v(name, field) for every field of `self` (const or not) in the list's order; shared
/// objects are passed as the objects themselves.
template <class Self, class Visitor>
void visitListedFields(Self& self, Visitor&& v) {
  std::apply([&](const auto&... f) { (v(f.name, f.in(self)), ...); },
             std::remove_const_t<Self>::fields());
}

/// Calls v(member, savedAs) with the two member pointers of every saved field of `Record`.
template <class Record, class Visitor>
void visitSavedFields(Visitor&& v) {
  std::apply(
      [&](const auto&... f) {
        const auto visitIfSaved = [&](const auto& one) {
          if constexpr (std::remove_cvref_t<decltype(one)>::kSaved) v(one.member, one.savedAs);
        };
        (visitIfSaved(f), ...);
      },
      Record::fields());
}

/// True when no two fields of `Record` are saved as the same field of the saved-game record.
template <class Record>
constexpr bool savesEachFieldOnce() {
  const auto sameSavedAs = [](const auto& a, const auto& b) {
    if constexpr (std::is_same_v<decltype(a.savedAs), decltype(b.savedAs)> &&
                  std::remove_cvref_t<decltype(a)>::kSaved) {
      return a.savedAs == b.savedAs;
    } else {
      return false;
    }
  };
  return std::apply(
      [&](const auto&... a) {
        const auto savedOnce = [&](const auto& one) {
          if constexpr (!std::remove_cvref_t<decltype(one)>::kSaved) {
            return true;
          } else {
            return std::apply([&](const auto&... b) { return (int{sameSavedAs(one, b)} + ...); },
                              Record::fields()) == 1;
          }
        };
        return (savedOnce(a) && ...);
      },
      Record::fields());
}

namespace field_count {

// Converts to any member type, so that `Record{AnyMember<0>{}, ...}` compiles exactly while there
// are no more initialisers than members. Never called: it only takes part in overload resolution.
template <std::size_t>
struct AnyMember {
  template <class T>
  operator T() const;
};

template <class Record, std::size_t... I>
constexpr bool bracesTake(std::index_sequence<I...>) {
  return requires { Record{AnyMember<I>{}...}; };
}

template <class Record, std::size_t N = 0>
constexpr std::size_t memberCount() {
  if constexpr (bracesTake<Record>(std::make_index_sequence<N + 1>{})) {
    return memberCount<Record, N + 1>();
  } else {
    return N;
  }
}

}  // namespace field_count

/// True when the list of `Record`, an aggregate without bases or array members, is as long as the
/// record has members. Together with the list's order (tests/state/FieldListTest.cpp checks that
/// its members lie in declaration order) a field added to the record alone cannot go unnoticed.
template <class Record>
constexpr bool listsEveryMember() {
  static_assert(std::is_aggregate_v<Record>);
  return std::tuple_size_v<decltype(Record::fields())> == field_count::memberCount<Record>();
}

}  // namespace orv
