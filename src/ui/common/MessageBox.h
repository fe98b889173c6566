#pragma once

// The program's four kinds of message box. Every message to the user goes through here, so that a test
// can answer them instead of a person.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

class MessageBox
{
    Q_DECLARE_TR_FUNCTIONS(MessageBox)

public:
    enum class Kind
    {
        Question,
        Information,
        Warning,
        Error
    };

    struct Message
    {
        Kind kind;
        QString text;
        bool withYesNo;
        QStringList choices = {}; // the buttons of a choice, in order
        int safeChoice = -1;      // the one Enter and Escape pick
    };
    // Answers a box instead of showing it; the result counts as Yes for a box with Yes and No. A choice is
    // answered by the choice responder when one is set, else Yes picks its safe choice.
    using Responder = std::function<bool(const Message&)>;
    using ChoiceResponder = std::function<int(const Message&)>;

    // A box with Yes and No; true only on Yes. Shown as a question unless another kind is named.
    static bool ask(QWidget* parent, const QString& text, Kind kind = Kind::Question);
    static void information(QWidget* parent, const QString& text);
    static void warning(QWidget* parent, const QString& text);
    static void error(QWidget* parent, const QString& text);
    // A box with a button for each choice; the index of the one chosen. Enter and Escape (and closing the
    // box) pick the safe one, which does nothing the user could regret.
    static int choose(QWidget* parent, Kind kind, const QString& text, const QStringList& choices,
                      int safeChoice);

    static void setResponder(Responder responder);
    static void setChoiceResponder(ChoiceResponder responder);

private:
    static bool show(QWidget* parent, const Message& message);
};
