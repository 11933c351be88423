#include "design/DesignFont.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QResource>
#include <array>

// Resources of a static library are made known by hand, outside any namespace.
static void initDesignFontResources() {
    Q_INIT_RESOURCE(design_fonts);
}

namespace orma {

namespace {

constexpr const char* BuiltInFonts[] = {
    ":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/LiberationMono-Regular.ttf", ":/fonts/DejaVuSans.ttf",
    ":/fonts/DejaVuSans-Bold.ttf",
};

QByteArray builtInFontData(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid())
        return {};
    // Stored uncompressed, the font is used where it lies in the program.
    return resource.compressionAlgorithm() == QResource::NoCompression
               ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                         static_cast<qsizetype>(resource.size()))
               : resource.uncompressedData();
}

bool addBuiltInFont(const char* path) {
    const QByteArray data = builtInFontData(path);
    return !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0;
}

// The built-in fonts read straight from the program, one per face, weight and fallback:
// what they hold decides what is drawn, not what the machine has installed.
struct CoverageFonts {
    // Sans, Sans bold, Mono, Mono bold, each followed by its fallback.
    std::array<QRawFont, 4> face;
    std::array<QRawFont, 2> fallback; // regular, bold
};

const CoverageFonts& coverageFonts() {
    static const CoverageFonts fonts = [] {
        registerDesignFonts();
        const auto load = [](const char* path) {
            return QRawFont(builtInFontData(path), 12.0, QFont::PreferNoHinting);
        };
        CoverageFonts f;
        f.face[0] = load(BuiltInFonts[0]);
        f.face[1] = load(BuiltInFonts[1]);
        // Liberation Mono is built in as regular only; bold is drawn from it by emboldening.
        f.face[2] = load(BuiltInFonts[2]);
        f.face[3] = f.face[2];
        f.fallback[0] = load(BuiltInFonts[3]);
        f.fallback[1] = load(BuiltInFonts[4]);
        return f;
    }();
    return fonts;
}

// Characters that are never drawn as a glyph of their own: they steer the writing direction,
// join or choose a form of their neighbours, or mark a possible break. Replacing them would
// put codes into text that shows correctly.
bool neverDrawn(char32_t c) {
    if (QChar::category(c) == QChar::Other_Format)
        return true;
    return (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xe0100 && c <= 0xe01ef) || c == 0x034f ||
           (c >= 0x180b && c <= 0x180f) || c == 0x115f || c == 0x1160 || c == 0x3164 || c == 0xffa0;
}

bool lineBreak(char32_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

void useDesignFonts() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    registerDesignFonts();
    QGuiApplication::setFont(designFont(ApplicationPointSize));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useDesignFonts)

bool registerDesignFonts() {
    static const bool all = [] {
        initDesignFontResources();
        bool ok = true;
        for (const char* path : BuiltInFonts)
            ok = addBuiltInFont(path) && ok;
        return ok;
    }();
    return all;
}

QString designFamily(DesignFace face) {
    return face == DesignFace::Mono ? QStringLiteral("Liberation Mono")
                                    : QStringLiteral("Liberation Sans");
}

QString fallbackFamily() {
    return QStringLiteral("DejaVu Sans");
}

bool designFontsCover(char32_t character, DesignFace face, bool bold) {
    const CoverageFonts& f = coverageFonts();
    const std::size_t index = (face == DesignFace::Mono ? 2u : 0u) + (bold ? 1u : 0u);
    return f.face[index].supportsCharacter(character) ||
           f.fallback[bold ? 1u : 0u].supportsCharacter(character);
}

QString drawableText(const QString& text, DesignFace face, bool bold) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        if (c == u'\t') {
            out += QLatin1Char(' ');
        } else if (lineBreak(c) || neverDrawn(c) ||
                   (QChar::category(c) != QChar::Other_Control &&
                    designFontsCover(c, face, bold))) {
            out += QStringView(QChar::fromUcs4(c));
        } else if (QChar::category(c) == QChar::Separator_Space) {
            // A space no font has is still a space.
            out += QLatin1Char(' ');
        } else {
            out += QStringLiteral("[U+%1]")
                       .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                       .toUpper();
        }
    }
    return out;
}

QFont designFont(DesignFace face, qreal pointSize, bool bold) {
    registerDesignFonts();
    QFont f;
    f.setFamilies({designFamily(face), fallbackFamily()});
    f.setStyleHint(face == DesignFace::Mono ? QFont::Monospace : QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont designFont(qreal pointSize, bool bold) {
    return designFont(DesignFace::Sans, pointSize, bold);
}

} // namespace orma
