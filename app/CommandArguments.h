#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// One option a command accepts: "--pdf FILE" takes a value, a flag does not.
struct OptionSyntax
{
    QString name;       // "--pdf"
    QString valueName;  // "FILE"; empty for a flag
    bool required = false;
    QStringList choices;  // the values it accepts (letter case ignored); empty for any value
};

// What one command accepts after its name: positional arguments in order (the required ones first), then
// options in any order. Every command is checked by the same rules, so that each refuses an unknown option,
// a missing value or an extra argument alike.
struct CommandSyntax
{
    QString name;
    QStringList required;  // names of positional arguments that must be given, e.g. "NUMBER"
    QStringList optional;  // names of positional arguments that may follow them
    QList<OptionSyntax> options;

    // "orv print NUMBER --pdf FILE [--form a5|a4|a5x2]"
    QString usageLine() const;
};

// A command's arguments, read against its syntax.
class CommandArguments
{
public:
    // Reads the arguments that follow the command's name. "--name=value" and "--name value" are the same;
    // after "--" every argument is positional. Returns false with the reason when they do not fit.
    bool parse(const CommandSyntax& syntax, const QStringList& arguments, QString* error);

    // True when "--help" or "-h" was among the options; nothing else is then checked.
    bool helpAsked() const { return m_help; }
    QString positional(int index, const QString& fallback = {}) const;
    int positionalCount() const { return int(m_positional.size()); }
    QString option(const QString& name, const QString& fallback = {}) const;
    bool has(const QString& name) const { return m_options.contains(name); }

private:
    QStringList m_positional;
    QHash<QString, QString> m_options;
    bool m_help = false;
};

} // namespace orv
