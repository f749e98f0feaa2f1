/*
 * Reads report templates from JSON into ReportTemplate values and keeps the built-in ones, one per
 * receipt form, loaded on first request. fromFile reads the file and hands it to fromJson, which
 * reads the page and then each object through readObject. Names in the JSON map to enum values
 * through small name tables. The first unknown name or missing required value stops the whole
 * template with a message. forForm loads the built-in template from the compiled-in resources and
 * returns a reference into a static cache.
 */
#include "report/ReportTemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <optional>

// Resources of a static library must be registered explicitly, outside any namespace.
static void initReportResources()
{
    // Registers the resource file named report so that its templates can be opened by :/ paths.
    Q_INIT_RESOURCE(report);
}

namespace orv {

namespace {

template <typename Enum>
struct NamedValue {
    const char* name;
    Enum value;
};

// Names match exactly, letter case included; an unknown or empty name gives no value, which
// callers turn into an error.
template <typename Enum, size_t N>
std::optional<Enum> lookUp(const std::array<NamedValue<Enum>, N>& table, const QString& name)
{
    for (const auto& entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return std::nullopt;
}

using Kind = ReportObject::Kind;
using HAlign = ReportObject::HorizontalAlignment;
using VAlign = ReportObject::VerticalAlignment;
using Outline = ReportObject::OutlineStyle;
using Source = ReportObject::ContentSource;
using Symbology = ReportObject::Symbology;

constexpr std::array<NamedValue<Kind>, 6> kKinds{{
    {"text", Kind::Text},
    {"turnedText", Kind::TurnedText},
    {"line", Kind::Line},
    {"rectangle", Kind::Rectangle},
    {"roundedRectangle", Kind::RoundedRectangle},
    {"barcode", Kind::Barcode},
}};
constexpr std::array<NamedValue<HAlign>, 3> kHorizontal{{
    {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}};
constexpr std::array<NamedValue<VAlign>, 2> kVertical{{{"top", VAlign::Top}, {"middle", VAlign::Middle}}};
constexpr std::array<NamedValue<Outline>, 4> kOutlines{{
    {"solid", Outline::Solid}, {"dash", Outline::Dash}, {"dashDot", Outline::DashDot}, {"hairline", Outline::Hairline}}};
constexpr std::array<NamedValue<Source>, 5> kSources{{
    {"text", Source::FixedText},
    {"receipt", Source::ReceiptField},
    {"settings", Source::SettingsField},
    {"program", Source::ProgramField},
    {"value", Source::Value},
}};
constexpr std::array<NamedValue<Symbology>, 2> kSymbologies{{
    {"code39", Symbology::Code39}, {"code128", Symbology::Code128}}};

// Returns false so that a reader can report and stop in one statement.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool readObject(const QJsonObject& json, ReportObject& object, QString* error)
{
    // The name is read first so that every later message can say which object failed.
    object.name = json.value(QLatin1String("name")).toString();
    const QString where = QStringLiteral("object \"%1\": ").arg(object.name);
    const auto kind = lookUp(kKinds, json.value(QLatin1String("kind")).toString());
    if (!kind)
        return fail(error, where + QStringLiteral("unknown kind"));
    object.kind = *kind;
    // Missing coordinates read as 0, so an object without x or y sits at the printable area's
    // corner.
    object.geometryMm = QRectF(json.value(QLatin1String("x")).toDouble(), json.value(QLatin1String("y")).toDouble(),
                               json.value(QLatin1String("w")).toDouble(), json.value(QLatin1String("h")).toDouble());

    const QJsonObject font = json.value(QLatin1String("font")).toObject();
    object.fontFamily = font.value(QLatin1String("family")).toString();
    object.fontPointSize = font.value(QLatin1String("size")).toDouble();
    object.fontBold = font.value(QLatin1String("bold")).toBool();
    const bool needsFont = object.kind == Kind::Text || object.kind == Kind::TurnedText || object.kind == Kind::Barcode;
    // Text, turned text and barcodes need a family and a positive size; lines and shapes may omit
    // the font.
    if (needsFont && (object.fontFamily.isEmpty() || object.fontPointSize <= 0))
        return fail(error, where + QStringLiteral("font missing"));

    const QJsonObject align = json.value(QLatin1String("align")).toObject();
    // An align object must give both directions; without one, the defaults left and top stay.
    if (!align.isEmpty()) {
        const auto horizontal = lookUp(kHorizontal, align.value(QLatin1String("horizontal")).toString());
        const auto vertical = lookUp(kVertical, align.value(QLatin1String("vertical")).toString());
        if (!horizontal || !vertical)
            return fail(error, where + QStringLiteral("unknown alignment"));
        object.horizontalAlignment = *horizontal;
        object.verticalAlignment = *vertical;
    }

    if (json.contains(QLatin1String("fill"))) {
        // Any colour string QColor parses is accepted; a string it cannot parse, or a fill that is
        // not a string, fails.
        object.fill = QColor(json.value(QLatin1String("fill")).toString());
        if (!object.fill.isValid())
            return fail(error, where + QStringLiteral("bad fill colour"));
    }
    const QJsonObject outline = json.value(QLatin1String("outline")).toObject();
    if (!outline.isEmpty()) {
        const auto style = lookUp(kOutlines, outline.value(QLatin1String("style")).toString());
        if (!style)
            return fail(error, where + QStringLiteral("unknown outline style"));
        object.outlineStyle = *style;
        // An outline given without a width is 1 unit wide.
        object.outlineWidthUnits = outline.value(QLatin1String("width")).toDouble(1.0);
    }

    const QJsonObject content = json.value(QLatin1String("content")).toObject();
    // Content is an object with one key: the key names the source, and its value is the fixed text
    // or the field name.
    if (content.size() > 1)
        return fail(error, where + QStringLiteral("more than one content source"));
    if (!content.isEmpty()) {
        const auto source = lookUp(kSources, content.begin().key());
        if (!source)
            return fail(error, where + QStringLiteral("unknown content source"));
        object.contentSource = *source;
        object.content = content.begin().value().toString();
    }

    if (object.kind == Kind::Barcode) {
        const auto symbology = lookUp(kSymbologies, json.value(QLatin1String("symbology")).toString());
        if (!symbology)
            return fail(error, where + QStringLiteral("unknown symbology"));
        object.symbology = *symbology;
        object.barcodeFramed = json.value(QLatin1String("frame")).toBool();
        // A module of whole printer dots: {"dots": 3, "dpi": 203}.
        const QJsonObject module = json.value(QLatin1String("module")).toObject();
        if (!module.isEmpty()) {
            const int dots = module.value(QLatin1String("dots")).toInt();
            const int dpi = module.value(QLatin1String("dpi")).toInt();
            if (dots <= 0 || dpi <= 0)
                return fail(error, where + QStringLiteral("bad module"));
            // Example: 3 dots at 203 dpi gives 3 × 25.4 / 203, about 0.375 mm per module.
            object.barcodeModuleMm = dots * 25.4 / dpi;
        }
        // A missing quietZone reads as 0 modules.
        object.barcodeQuietModules = json.value(QLatin1String("quietZone")).toInt();
    }
    object.stretches = json.value(QLatin1String("stretch")).toBool();
    // Checked once the kind is known: only a text box may stretch.
    if (object.stretches && object.kind != Kind::Text)
        return fail(error, where + QStringLiteral("only a text box stretches"));
    return true;
}

}  // namespace

std::optional<ReportTemplate> ReportTemplate::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A document that is not a JSON object fails with the parser's message.
    if (!document.isObject()) {
        fail(error, parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    ReportTemplate result;
    result.name = root.value(QLatin1String("name")).toString();

    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    result.page.sizeMm = QSizeF(page.value(QLatin1String("width")).toDouble(), page.value(QLatin1String("height")).toDouble());
    // A width or height that is zero, negative or missing fails.
    if (result.page.sizeMm.isEmpty()) {
        fail(error, QStringLiteral("page size missing"));
        return std::nullopt;
    }
    // Any orientation other than "landscape", or none at all, is portrait.
    result.page.orientation = page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape")
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait;
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    result.page.marginsMm = QMarginsF(margins.value(QLatin1String("left")).toDouble(), margins.value(QLatin1String("top")).toDouble(),
                                      margins.value(QLatin1String("right")).toDouble(), margins.value(QLatin1String("bottom")).toDouble());
    result.page.smallestTextPointSize = page.value(QLatin1String("smallestText")).toDouble();
    result.page.growsWithContent = page.value(QLatin1String("grows")).toBool();

    const QJsonArray objects = root.value(QLatin1String("objects")).toArray();
    result.objects.reserve(objects.size());
    for (const QJsonValue& value : objects) {
        ReportObject object;
        // The first bad object abandons the whole template; error already holds its message.
        if (!readObject(value.toObject(), object, error))
            return std::nullopt;
        result.objects.append(object);
    }
    return result;
}

std::optional<ReportTemplate> ReportTemplate::fromFile(const QString& path, QString* error)
{
    initReportResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    return fromJson(file.readAll(), error);
}

const ReportTemplate& ReportTemplate::forForm(ReceiptForm form)
{
    static QMutex mutex;
    // One slot per form, indexed by the form's enum value; at() throws for a value past the fifth.
    static std::array<std::optional<ReportTemplate>, 5> cache;
    // The lock covers both the lookup and the first load, so two threads never load the same form
    // twice.
    QMutexLocker locker(&mutex);
    auto& slot = cache.at(static_cast<size_t>(form));
    if (!slot) {
        const QString path = QStringLiteral(":/report/templates/%1.json").arg(receiptFormTemplateName(form));
        QString error;
        slot = fromFile(path, &error);
        // The built-in templates are part of the program; a broken one is a build fault.
        Q_ASSERT_X(slot.has_value(), "ReportTemplate::forForm", qPrintable(error));
        // Where the assertion is compiled out, a failed load leaves an empty template, so the
        // reference stays valid and the load is not tried again.
        if (!slot)
            slot = ReportTemplate{};
    }
    // The returned reference points into the static cache and stays valid for the program's life,
    // since a filled slot is never replaced.
    return *slot;
}

const ReportObject* ReportTemplate::object(const QString& objectName) const
{
    // The first object with exactly that name wins; the result is nullptr when no object has it.
    for (const ReportObject& candidate : objects) {
        if (candidate.name == objectName)
            return &candidate;
    }
    return nullptr;
}

}  // namespace orv
