/*
 * Checks a command's arguments against its declared syntax and builds the one-line usage text
 * shown when they are refused. parse first looks for a help request among the arguments before any
 * "--". It then walks the list once, filling the positional list and the option hash, and finally
 * checks that each required positional and option was given. Every refusal goes through refuse,
 * which fills the caller's optional error text and returns false. The accessors read what the last
 * parse stored, and parse clears both collections at its start.
 */
#include "CommandArguments.h"

namespace orv {

namespace {

// Linear search by exact, case-sensitive name, so "--PDF" is unknown. The pointer points into
// syntax.options and is valid only while that syntax lives.
const OptionSyntax* findOption(const CommandSyntax& syntax, const QString& name)
{
    for (const OptionSyntax& option : syntax.options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

bool refuse(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// An argument that looks like an option; a lone "-" is an ordinary argument (a name, by custom).
bool looksLikeOption(const QString& argument)
{
    // "-5" or "-x" also counts as an option here, and is refused as unknown unless it comes after
    // "--".
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

} // namespace

QString CommandSyntax::usageLine() const
{
    QStringList parts{QStringLiteral("orv"), name};
    parts << required;
    for (const QString& argument : optional)
        parts << QLatin1Char('[') + argument + QLatin1Char(']');
    for (const OptionSyntax& option : options) {
        const QString text = option.valueName.isEmpty() ? option.name : option.name + QLatin1Char(' ') + option.valueName;
        parts << (option.required ? text : QLatin1Char('[') + text + QLatin1Char(']'));
    }
    return parts.join(QLatin1Char(' '));
}

bool CommandArguments::parse(const CommandSyntax& syntax, const QStringList& arguments, QString* error)
{
    m_positional.clear();
    m_options.clear();
    // Only the arguments before the first "--" are searched for help; after it, "--help" is an
    // ordinary positional argument.
    const qsizetype optionsEnd = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = optionsEnd < 0 ? arguments : arguments.first(optionsEnd);
    m_help = options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"));
    // A help request returns before any check, leaving the positional list and option hash empty.
    if (m_help)
        return true;

    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionsEnded || !looksLikeOption(argument)) {
            // The limit is required plus optional: import-mdb, with one of each, takes two
            // positionals and refuses a third.
            if (m_positional.size() >= syntax.required.size() + syntax.optional.size())
                return refuse(error, QStringLiteral("unexpected argument '%1'").arg(argument));
            m_positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Splits at the first '=', so "--pdf=a=b.pdf" gives the name "--pdf" and the value
        // "a=b.pdf".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionSyntax* option = findOption(syntax, name);
        if (!option)
            return refuse(error, QStringLiteral("unknown option '%1'").arg(name));
        if (m_options.contains(name))
            return refuse(error, QStringLiteral("%1 is given twice").arg(name));
        if (option->valueName.isEmpty()) {
            if (equals >= 0)
                return refuse(error, QStringLiteral("%1 takes no value").arg(name));
            m_options.insert(name, QString());
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments.at(++i);
        }
        if (value.isEmpty())
            return refuse(error, QStringLiteral("%1 needs a value: %1 %2").arg(name, option->valueName));
        // The choices are matched ignoring case, but the value is stored as typed: "A4" stays
        // "A4".
        if (!option->choices.isEmpty() && !option->choices.contains(value, Qt::CaseInsensitive))
            return refuse(error, QStringLiteral("%1 takes %2, not '%3'").arg(name, option->valueName, value));
        m_options.insert(name, value);
    }

    if (m_positional.size() < syntax.required.size())
        return refuse(error, QStringLiteral("missing %1").arg(syntax.required.at(m_positional.size())));
    for (const OptionSyntax& option : syntax.options) {
        if (option.required && !m_options.contains(option.name))
            return refuse(error, QStringLiteral("missing %1 %2").arg(option.name, option.valueName));
    }
    return true;
}

QString CommandArguments::positional(int index, const QString& fallback) const
{
    return index < m_positional.size() ? m_positional.at(index) : fallback;
}

QString CommandArguments::option(const QString& name, const QString& fallback) const
{
    return m_options.value(name, fallback);
}

} // namespace orv
