/*
 * Turns a command text into a list of names with their arguments, and writes a single value back
 * as a quoted argument. The parser makes one forward pass: commands() loops over one(), which
 * calls argumentText() for each argument, and all of them advance the shared position pos_. A
 * failure at any level comes back as nullopt and is handed straight up, so a caller gets the whole
 * list or nothing.
 */
#include "win/progman_macro.h"

#include <cctype>

namespace win {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    std::optional<std::vector<MacroCommand>> commands() {
        std::vector<MacroCommand> list;
        for (;;) {
            skipBlanks();
            // An empty or all-blank text ends here with an empty list, which is distinct from the
            // nullopt of a syntax error.
            if (pos_ == s_.size())
                return list;
            auto command = one();
            if (!command)
                return std::nullopt;
            list.push_back(std::move(*command));
        }
    }

private:
    void skipBlanks() {
        while (pos_ < s_.size() && isBlank(s_[pos_]))
            ++pos_;
    }
    // Skips blanks even when it then returns false, so they may stand before any bracket,
    // parenthesis or comma.
    bool take(char c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::optional<MacroCommand> one() {
        if (!take('['))
            return std::nullopt;
        skipBlanks();
        MacroCommand command;
        // The cast matters: isalnum is undefined for the negative values a plain char can hold.
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_]))))
            command.name += s_[pos_++];
        if (command.name.empty())
            return std::nullopt;
        if (take('(')) {
            skipBlanks();
            // "()" gives no arguments, while "(,)" reaches the loop and gives two empty ones.
            if (!take(')')) {
                for (;;) {
                    auto argument = argumentText();
                    if (!argument)
                        return std::nullopt;
                    command.arguments.push_back(std::move(*argument));
                    if (take(')'))
                        break;
                    if (!take(','))
                        return std::nullopt;
                }
            }
        }
        if (!take(']'))
            return std::nullopt;
        return command;
    }

    std::optional<std::string> argumentText() {
        skipBlanks();
        std::string value;
        if (pos_ < s_.size() && s_[pos_] == '"') {
            ++pos_;
            for (;;) {
                if (pos_ == s_.size())
                    return std::nullopt; // unclosed quote
                const char c = s_[pos_++];
                if (c == '"') {
                    // Both quotes are consumed together: "a""b" yields a"b.
                    if (pos_ < s_.size() && s_[pos_] == '"') {
                        value += '"';
                        ++pos_;
                        continue;
                    }
                    return value;
                }
                value += c;
            }
        }
        while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != ')') {
            const char c = s_[pos_];
            if (c == '"' || c == '[' || c == ']' || c == '(' || c == '\r' || c == '\n')
                return std::nullopt;
            value += c;
            ++pos_;
        }
        // Blanks inside stay, so ( a b ) yields "a b".
        while (!value.empty() && isBlank(value.back()))
            value.pop_back();
        return value;
    }

    // Only a reference: the text must outlive the parser.
    const std::string& s_;
    size_t pos_ = 0;
};

} // namespace

std::optional<std::vector<MacroCommand>> parseMacro(const std::string& text) {
    return Parser(text).commands();
}

std::string quoteMacroArgument(const std::string& value) {
    std::string quoted = "\"";
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Compared unsigned, or bytes from 0x80 up could count as negative and become blanks.
        if (u < 0x20 || u == 0x7F)
            quoted += ' ';
        else if (c == '"')
            quoted += "\"\"";
        else
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace win
