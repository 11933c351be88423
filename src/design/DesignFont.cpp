#include "design/DesignFont.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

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

bool addBuiltInFont(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid())
        return false;
    // Stored uncompressed, the font is used where it lies in the program.
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData();
    return QFontDatabase::addApplicationFontFromData(data) >= 0;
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
