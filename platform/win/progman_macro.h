// The command syntax of Program Manager's DDE execute text: a sequence of
// commands "[Name(argument, argument, ...)]", blanks and line breaks between
// them. An argument is either bare (ends at a comma or the closing
// parenthesis; surrounding blanks drop) or quoted: it starts with a double
// quote, takes every character up to the next lone double quote, and a
// doubled double quote inside stands for one. So a quoted argument may hold
// commas, parentheses, square brackets and blanks. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace win {

struct MacroCommand {
    std::string name;                   // as written, e.g. "CreateGroup"
    std::vector<std::string> arguments; // unquoted
};

// Parses a whole execute text. nullopt when any part of it does not follow
// the syntax (then none of it is carried out).
std::optional<std::vector<MacroCommand>> parseMacro(const std::string& text);

// Writes `value` as one quoted argument. Control characters (a line break,
// a tab, ...) cannot be carried inside an argument and become blanks.
std::string quoteMacroArgument(const std::string& value);

} // namespace win
