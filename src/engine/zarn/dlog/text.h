/*
 * Turns values into log text by type, chosen at compile time. AppendText tests its cases in a
 * fixed order and recurses into the elements of optionals, ranges and tuples. JoinText joins
 * several values with blanks. The order matters wherever a type fits more than one case.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "zarn/zarnerr/zarnerr.h"

// Default text forms of values inside log lines: text unchanged, numbers in
// decimal, reals in their shortest exact form, absent values as "<nil>",
// errors by message, lists in square brackets and pairs or tuples in braces.
namespace zarn::dlog {

template <class T>
void AppendText(std::string& out, const T& value);

namespace detail {

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

// Covers raw pointers, and types with element_type and a get() that yields a pointer, such as the
// standard smart pointers; these are printed by address.
template <class T>
concept Nullable = std::is_pointer_v<T> || requires(const T& v) {
    typename T::element_type;
    { v.get() } -> std::convertible_to<const void*>;
};

template <class T>
concept TupleLike = requires { std::tuple_size<T>::value; } && !std::ranges::range<T>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// to_chars without a format gives the shortest text that reads back exactly, so 0.1 prints as
// "0.1".
inline void AppendReal(std::string& out, double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

template <class Tuple, std::size_t... I>
void AppendTuple(std::string& out, const Tuple& t, std::index_sequence<I...>) {
    out += '{';
    ((out += (I == 0 ? "" : " "), AppendText(out, std::get<I>(t))), ...);
    out += '}';
}

}  // namespace detail

template <class T>
void AppendText(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    // bool and char come before the integral case, so true prints "true" and 'x' prints "x";
    // signed and unsigned char still print as numbers.
    if constexpr (std::is_same_v<V, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, char>) {
        out += value;
    } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        out += "<nil>";
    } else if constexpr (std::is_enum_v<V>) {
        // An enum prints its underlying number, so LogLevel::Warn prints as "2".
        AppendText(out, static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
        out += std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        detail::AppendReal(out, static_cast<double>(value));
    } else if constexpr (detail::TextLike<V>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<V, Error>) {
        out += value.Message();
    } else if constexpr (detail::IsOptional<V>::value) {
        if (value) {
            AppendText(out, *value);
        } else {
            out += "<nil>";
        }
    } else if constexpr (detail::Nullable<V>) {
        const void* p = nullptr;
        if constexpr (std::is_pointer_v<V>) {
            p = static_cast<const void*>(value);
        } else {
            p = static_cast<const void*>(value.get());
        }
        if (p == nullptr) {
            out += "<nil>";
        } else {
            // Room for "0x", two hex digits per pointer byte and the terminator.
            char buffer[2 + 2 * sizeof(void*) + 1];
            std::snprintf(buffer, sizeof buffer, "%p", p);
            out += buffer;
        }
    } else if constexpr (detail::Streamable<V>) {
        std::ostringstream os;
        os << value;
        out += os.str();
    } else if constexpr (std::ranges::range<V>) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ' ';
            first = false;
            AppendText(out, item);
        }
        out += ']';
    } else if constexpr (detail::TupleLike<V>) {
        detail::AppendTuple(out, value, std::make_index_sequence<std::tuple_size_v<V>>{});
    } else {
        // Depends on V, so it fires only when a type reaches this branch.
        static_assert(sizeof(V) == 0, "no text form for this type in log lines");
    }
}

// The arguments' text forms separated by single blanks.
template <class... Args>
std::string JoinText(const Args&... args) {
    std::string out;
    std::size_t index = 0;
    ((out += (index++ == 0 ? "" : " "), AppendText(out, args)), ...);
    return out;
}

}  // namespace zarn::dlog
