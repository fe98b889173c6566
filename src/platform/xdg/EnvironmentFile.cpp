/*
 * Reads and writes environment.d text without a session at hand. parseEnvironmentText splits the
 * bytes into assignments and records where each one begins and ends. evaluateEnvironmentText runs
 * those values through expand in order, with lookUp seeing the variables set so far and then the
 * process environment. environmentAssignment builds one quoted line that the parser and expand
 * turn back into the given value, and withAssignment splices that line into existing text at the
 * parser's offsets.
 */
#include "platform/xdg/EnvironmentFile.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

namespace {

// This file's sentences, translated in the context "EnvironmentFile".
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(EnvironmentFile)
};

} // namespace

namespace Platform::Xdg {

namespace {

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNewline(char c)
{
    return c == '\n' || c == '\r';
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Only ASCII letters, digits and underscores pass, and never a leading digit: "PATH_2" is valid,
// while "2PATH", an empty name or one with a non-ASCII letter is not.
bool isValidName(const QByteArray& name)
{
    if (name.isEmpty() || (name.front() >= '0' && name.front() <= '9'))
        return false;
    for (const char c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

using Variables = QList<QPair<QByteArray, QByteArray>>;

// A variable set earlier in the same files first, then one of the process, as the session looks them up.
std::optional<QByteArray> lookUp(const Variables& variables, const QByteArray& name)
{
    // Searching from the end takes the latest assignment of the name. A value that is found, even
    // an empty one, counts as set, so ${NAME:-default} keeps an empty value.
    for (auto it = variables.crbegin(); it != variables.crend(); ++it)
        if (it->first == name)
            return it->second;
    if (const char* value = std::getenv(name.constData()))
        return QByteArray(value);
    return std::nullopt;
}

// systemd's expansion of $NAME, ${NAME}, ${NAME:-default} and ${NAME:+alternate}; $$ is a single $, and a
// $ that starts none of these stays as it is. An unknown variable expands to nothing.
QByteArray expand(const QByteArray& text, const Variables& variables)
{
    // Word copies nothing until a $ is seen. Dollar decides what the $ starts. Braced reads a name
    // up to } or a colon, and Test reads the - or + after it. The two value states run to the
    // matching } and count nested braces.
    enum class State
    {
        Word,
        Dollar,
        Braced,
        Bare,
        Test,
        DefaultValue,
        AlternateValue
    };
    State state = State::Word;
    QByteArray result;
    qsizetype word = 0; // start of what is not yet copied
    qsizetype nameLength = 0;
    qsizetype testValue = 0;
    int nesting = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        switch (state) {
        case State::Word:
            if (c == '$')
                state = State::Dollar;
            break;
        case State::Dollar:
            if (c == '{') {
                // Text before the $ is copied, and word moves onto the $ so that an unclosed
                // expression is copied as written at the end. For "a${X}b", "a" is copied here,
                // and the } at 4 looks up text.mid(3, 1), which is "X".
                result += text.mid(word, i - word - 1);
                word = i - 1;
                state = State::Braced;
                ++nesting;
            } else if (c == '$') {
                // The text up to and including the first $ is copied and the second is skipped, so
                // "a$$b" gives "a$b".
                result += text.mid(word, i - word);
                word = i + 1;
                state = State::Word;
            } else if (isNameChar(c)) {
                result += text.mid(word, i - word - 1);
                word = i - 1;
                state = State::Bare;
            } else {
                state = State::Word;
            }
            break;
        case State::Braced:
            if (c == '}') {
                result += lookUp(variables, text.mid(word + 2, i - word - 2)).value_or(QByteArray());
                word = i + 1;
                state = State::Word;
                --nesting;
            } else if (c == ':') {
                nameLength = i - word - 2;
                state = State::Test;
            }
            break;
        case State::Test:
            if (c == '-')
                state = State::DefaultValue;
            else if (c == '+')
                state = State::AlternateValue;
            else {
                // Any other character after the colon abandons the expression; nothing from the $
                // on was copied, so "${X:y}" comes out as written.
                state = State::Word;
                break;
            }
            testValue = i + 1;
            break;
        case State::DefaultValue:
        case State::AlternateValue:
            if (c == '{') {
                ++nesting;
                break;
            }
            if (c != '}')
                break;
            // The chosen text is expanded by a recursive call. ${X:-$Y} gives X's value when X is
            // set and Y's otherwise. ${X:+on} gives "on" when X is set and nothing otherwise.
            if (--nesting == 0) {
                const std::optional<QByteArray> value = lookUp(variables, text.mid(word + 2, nameLength));
                const QByteArray inner = expand(text.mid(testValue, i - testValue), variables);
                if (state == State::AlternateValue)
                    result += value ? inner : QByteArray();
                else
                    result += value ? *value : inner;
                word = i + 1;
                state = State::Word;
            }
            break;
        case State::Bare:
            if (!isNameChar(c)) {
                // The name runs from after the $ up to this character. --i hands the character
                // back to the loop in Word state, so "$A$B" expands both names.
                result += lookUp(variables, text.mid(word + 1, i - word - 1)).value_or(QByteArray());
                word = i;
                --i; // this character starts the next word
                state = State::Word;
            }
            break;
        }
    }
    // A bare name still open at the end is looked up. Any other unfinished state leaves its text
    // from word on as written, such as a trailing $ or an unclosed ${.
    if (state == State::Bare)
        return result + lookUp(variables, text.mid(word + 1)).value_or(QByteArray());
    return result + text.mid(word);
}

} // namespace

QList<EnvironmentAssignment> parseEnvironmentText(const QByteArray& whole)
{
    // The session reads the file as one C string: nothing after a NUL byte counts.
    const qsizetype nul = whole.indexOf('\0');
    const QByteArray text = nul < 0 ? whole : whole.left(nul);
    enum class State
    {
        PreName,
        Name,
        PreValue,
        Value,
        ValueEscape,
        SingleQuoted,
        DoubleQuoted,
        DoubleQuotedEscape,
        Comment,
        CommentEscape
    };
    QList<EnvironmentAssignment> assignments;
    State state = State::PreName;
    QByteArray name;
    QByteArray value;
    // hasValue is set only when a byte is appended, so A="" and A='' yield no value, just as A=
    // does.
    bool hasValue = false;
    qsizetype nameStart = 0;
    qsizetype nameWhitespace = -1;  // where trailing blanks of the name begin
    qsizetype valueWhitespace = -1; // where trailing blanks of a bare value begin
    auto append = [&](char c) {
        value += c;
        hasValue = true;
    };
    auto push = [&](qsizetype end) {
        if (nameWhitespace >= 0)
            name.truncate(nameWhitespace);
        assignments.append(
            {name, hasValue ? std::optional<QByteArray>(value) : std::nullopt, nameStart, end});
        name.clear();
        value.clear();
        hasValue = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        switch (state) {
        case State::PreName:
            if (c == '#' || c == ';') {
                state = State::Comment;
            } else if (!isWhitespace(c)) {
                state = State::Name;
                nameWhitespace = -1;
                nameStart = i;
                name += c;
            }
            break;
        case State::Name:
            if (isNewline(c)) {
                state = State::PreName; // a line without '=' sets nothing
                name.clear();
            } else if (c == '=') {
                state = State::PreValue;
                valueWhitespace = -1;
            } else {
                if (!isWhitespace(c))
                    nameWhitespace = -1;
                else if (nameWhitespace < 0)
                    nameWhitespace = name.size();
                name += c;
            }
            break;
        case State::PreValue:
            if (isNewline(c)) {
                state = State::PreName;
                push(i + 1);
            } else if (c == '\'') {
                state = State::SingleQuoted;
            } else if (c == '"') {
                state = State::DoubleQuoted;
            } else if (c == '\\') {
                state = State::ValueEscape;
            } else if (!isWhitespace(c)) {
                state = State::Value;
                append(c);
            }
            break;
        case State::Value:
            if (isNewline(c)) {
                state = State::PreName;
                // Only trailing blanks of a bare value are cut: "A= x y  " gives "x y".
                if (valueWhitespace >= 0)
                    value.truncate(valueWhitespace);
                push(i + 1);
            } else if (c == '\\') {
                state = State::ValueEscape;
                valueWhitespace = -1;
            } else {
                if (!isWhitespace(c))
                    valueWhitespace = -1;
                else if (valueWhitespace < 0)
                    valueWhitespace = value.size();
                append(c);
            }
            break;
        case State::ValueEscape:
            // Outside quotes the backslash itself is dropped and the next byte is taken as it is,
            // so a backslash followed by n gives the letter n.
            state = State::Value;
            if (!isNewline(c)) // an escaped line break continues the value on the next line
                append(c);
            break;
        case State::SingleQuoted:
            if (c == '\'')
                state = State::PreValue;
            else
                append(c);
            break;
        case State::DoubleQuoted:
            if (c == '"')
                state = State::PreValue;
            else if (c == '\\')
                state = State::DoubleQuotedEscape;
            else
                append(c);
            break;
        case State::DoubleQuotedEscape:
            state = State::DoubleQuoted;
            // Inside double quotes a backslash is dropped before ", \, ` or $. Before a line break
            // both are dropped, joining the lines; before any other byte both are kept. strchr
            // also matches its set's terminating NUL, hence the separate test.
            if (std::strchr("\"\\`$", c) && c != '\0') {
                append(c);
            } else if (c != '\n') {
                append('\\');
                append(c);
            }
            break;
        case State::Comment:
            if (c == '\\')
                state = State::CommentEscape;
            else if (isNewline(c))
                state = State::PreName;
            break;
        case State::CommentEscape:
            // In systemd 252 a backslash ending a comment carries the comment onto the next line.
            state = State::Comment;
            break;
        }
    }
    // At the end of the text an unfinished value still counts, even inside an unclosed quote, and
    // ends at the text's size. An open name or a comment adds nothing.
    switch (state) {
    case State::Value:
        if (valueWhitespace >= 0)
            value.truncate(valueWhitespace);
        push(text.size());
        break;
    case State::PreValue:
    case State::ValueEscape:
    case State::SingleQuoted:
    case State::DoubleQuoted:
    case State::DoubleQuotedEscape:
        push(text.size());
        break;
    default:
        break;
    }
    return assignments;
}

QList<QPair<QByteArray, QByteArray>> evaluateEnvironmentText(const QByteArray& text)
{
    Variables variables;
    for (const EnvironmentAssignment& assignment : parseEnvironmentText(text)) {
        if (!assignment.value || !isValidName(assignment.name))
            continue; // the session ignores these with a warning
        const QByteArray value = expand(*assignment.value, variables);
        // A value that is no UTF-8 ends the reading of its file there.
        if (QString::fromUtf8(value).toUtf8() != value)
            break;
        // A name set again moves to the end with its new value: the lines A=1, B=2, A=3 give B=2
        // then A=3, with each name once.
        variables.removeIf([&](const auto& variable) { return variable.first == assignment.name; });
        variables.append({assignment.name, value});
    }
    return variables;
}

std::optional<QByteArray> environmentAssignment(const QString& name, const QString& value, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return std::optional<QByteArray>();
    };
    if (!isValidName(name.toUtf8()))
        return refuse(Text::tr("变量名 %1 无效").arg(name));
    if (value.isEmpty())
        return refuse(Text::tr("值为空，登录时会被忽略"));
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refuse(Text::tr("值中不能有换行符或其他控制字符"));
    QByteArray assignment = name.toUtf8() + "=\"";
    // For the value a"$b the line is NAME="a\"$$b". The parser's unquoting gives a"$$b, and expand
    // turns $$ into $.
    for (const char c : value.toUtf8()) {
        if (c == '\\' || c == '"')
            assignment += '\\';
        else if (c == '$') // a backslash would not keep the session from expanding it; only $$ does
            assignment += '$';
        assignment += c;
    }
    return assignment + '"';
}

QByteArray withAssignment(const QByteArray& text, const QByteArray& name, const QByteArray& assignment)
{
    QByteArray result;
    qsizetype copied = 0;
    bool placed = false;
    // Each assignment of the name is cut out from its begin to its end, line break included, and
    // the new line goes where the first one stood. For A=1, B=2, A=3 and the name A, the result is
    // the new line, then B=2.
    for (const EnvironmentAssignment& old : parseEnvironmentText(text)) {
        if (old.name != name)
            continue;
        result += text.mid(copied, old.begin - copied);
        if (!placed)
            result += assignment + '\n';
        placed = true;
        copied = old.end;
    }
    result += text.mid(copied);
    if (!placed) {
        // Without this line break, the new assignment would join the text's unfinished last line.
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += '\n';
        result += assignment + '\n';
    }
    return result;
}

} // namespace Platform::Xdg
