/*
 * Expands %NAME% references from the process environment and sets variables beyond the process.
 * expandVariable replaces every defined reference, and expandPath only one that opens the path.
 * setEnvironmentValue stores a value persistently before setting it in the process and announcing
 * it. importPersistedVariables brings the stored removedrive value into the process.
 */
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

const QString kRemoveDriveName = QStringLiteral("removedrive");

} // namespace

QString Settings::expandVariable(const QString& text) const
{
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    // Works through '%' pairs: with A undefined and B set to x, "%A%B%C%" keeps "%A", resumes at
    // the '%' before B, replaces "%B%" with x and, finding no closing '%' after C, copies "C%" as
    // it stands, giving "%AxC%".
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            result += QStringView(text).mid(pos);
            break;
        }
        result += QStringView(text).mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            result += qEnvironmentVariable(name.toLocal8Bit().constData());
            pos = close + 1;
        } else {
            // An undefined reference stays as written; its closing '%' may open the next one.
            result += QStringView(text).mid(open, close - open);
            pos = close;
        }
    }
    return result;
}

QString Settings::expandPath(const QString& path) const
{
    if (!path.startsWith(QLatin1Char('%')))
        return path;
    const qsizetype close = path.indexOf(QLatin1Char('%'), 1);
    if (close < 0)
        return path;
    // Only the leading reference is expanded; later ones in the path stay literal.
    return expandVariable(path.left(close + 1)) + path.mid(close + 1);
}

QString Settings::removeDrive() const
{
    return expandVariable(QStringLiteral("%removedrive%"));
}

bool Settings::setEnvironmentValue(const QString& name, const QString& value)
{
    return setEnvironmentValue(name, value, nullptr);
}

bool Settings::setEnvironmentValue(const QString& name, const QString& value, QString* error)
{
    // A failed persistent write returns before the process value changes.
    if (!Platform::writePersistentVariable(name, value, error))
        return false;
    Platform::setProcessVariable(name, value);
    Platform::announceVariable(name, value);
    return true;
}

void Settings::importPersistedVariables()
{
    // A value already in the environment wins over the stored one.
    if (qEnvironmentVariableIsSet(kRemoveDriveName.toLatin1().constData()))
        return;
    if (const auto value = Platform::readPersistentVariable(kRemoveDriveName))
        Platform::setProcessVariable(kRemoveDriveName, *value);
}
