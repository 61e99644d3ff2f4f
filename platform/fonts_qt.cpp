// Fonts and text on Qt: QFontDatabase (over fontconfig) for the families,
// QFontMetrics for extents, QRawFont for glyph coverage. Text is rasterised
// into a scratch alpha image and blended into the surface here, so the
// surface's pixels stay 0x00RRGGBB and the result does not depend on the
// window system's own blending.

#include "platform/fonts.h"

#include "platform/window.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace platform {
namespace {

// Windows faces and the families that stand in for them, best first. Only
// faces whose look-alike is close in shape and width: metric-compatible
// clones where they exist, otherwise the nearest design.
struct LookAlike {
    const char* face;
    const char* families[2];
};
constexpr LookAlike LookAlikes[] = {
    {"Arial", {"Liberation Sans", "Nimbus Sans"}},
    {"Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow"}},
    {"Arial Unicode MS", {"DejaVu Sans", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Nimbus Roman"}},
    {"Courier New", {"Liberation Mono", "Nimbus Mono PS"}},
    {"Verdana", {"DejaVu Sans", nullptr}},
    {"Tahoma", {"DejaVu Sans", nullptr}},
    {"Microsoft Sans Serif", {"DejaVu Sans", nullptr}},
    {"MS Sans Serif", {"DejaVu Sans", nullptr}},
    {"MS Reference Sans Serif", {"DejaVu Sans", nullptr}},
    {"Segoe UI", {"DejaVu Sans", nullptr}},
    {"Georgia", {"DejaVu Serif", nullptr}},
    {"Lucida Console", {"DejaVu Sans Mono", nullptr}},
    {"Bookman Old Style", {"URW Bookman", "URW Bookman L"}},
    {"Century Gothic", {"URW Gothic", "URW Gothic L"}},
    {"Monotype Corsiva", {"Z003", "URW Chancery L"}},
    {"Comic Sans MS", {"Comic Neue", nullptr}},
};

// Names Qt lists beside the real families, standing for whatever the
// configuration substitutes: no face of their own.
constexpr const char* GenericFamilies[] = {"Serif", "Sans Serif", "Monospace"};

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// Qt tells families of the same name from different foundries apart by
// appending " [foundry]"; the face name is what stands before it.
QString WithoutFoundry(const QString& family) {
    if (!family.endsWith(QLatin1Char(']'))) return family;
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? family.left(open) : family;
}

using Coverage = std::bitset<0x10000>;

struct FontSystem {
    std::vector<std::u16string> installed;
    QHash<QString, QString> drawingFamily;  // case-folded face -> family that draws it
    QString defaultFamily;
    std::map<std::pair<QString, int>, std::unique_ptr<Coverage>> coverage;  // (family, style)
};

// The window system must be running before Qt can list or load fonts.
bool StartWindowSystem() {
    static const bool started = [] {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "vendrak";
            static char* argv[] = {name, nullptr};
            InitApplication(argc, argv);
        }
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }();
    return started;
}

FontSystem BuildFontSystem() {
    FontSystem system;
    for (const QString& listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed) || !QFontDatabase::isSmoothlyScalable(listed))
            continue;
        const QString family = WithoutFoundry(listed);
        if (std::any_of(std::begin(GenericFamilies), std::end(GenericFamilies),
                        [&](const char* g) { return family == QLatin1String(g); }))
            continue;
        const QString key = family.toCaseFolded();
        if (system.drawingFamily.contains(key)) continue;
        system.drawingFamily.insert(key, family);
        system.installed.push_back(ToU16(family));
    }
    for (const LookAlike& alias : LookAlikes) {
        const QString face = QLatin1String(alias.face);
        const QString key = face.toCaseFolded();
        if (system.drawingFamily.contains(key)) continue;  // the face itself is installed
        for (const char* candidate : alias.families) {
            if (!candidate) break;
            const QString family = system.drawingFamily.value(QString::fromLatin1(candidate).toCaseFolded());
            if (family.isEmpty()) continue;
            system.drawingFamily.insert(key, family);
            system.installed.push_back(ToU16(face));
            break;
        }
    }
    std::stable_sort(system.installed.begin(), system.installed.end(),
                     [](const std::u16string& a, const std::u16string& b) {
                         return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive) < 0;
                     });
    system.defaultFamily = system.drawingFamily.value(QString::fromUtf16(DefaultFontFace).toCaseFolded());
    if (system.defaultFamily.isEmpty())
        system.defaultFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return system;
}

// Null until the window system runs.
FontSystem* System() {
    static std::unique_ptr<FontSystem> system =
        StartWindowSystem() ? std::make_unique<FontSystem>(BuildFontSystem()) : nullptr;
    return system.get();
}

QString FamilyOf(const FontSystem& system, std::u16string_view face) {
    return system.drawingFamily.value(ToQString(face).toCaseFolded(), system.defaultFamily);
}

int PixelSize(double points) {
    if (!std::isfinite(points)) points = 12.0;
    constexpr double largest = 4096.0;
    return static_cast<int>(std::nearbyint(std::clamp(points * 96.0 / 72.0, 1.0, largest)));
}

QFont MakeFont(const FontSystem& system, const FontSpec& spec) {
    QFont font(FamilyOf(system, spec.face));
    font.setPixelSize(PixelSize(spec.points));
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setStretch(QFont::Unstretched);
    // Grey-scale edges only: coloured sub-pixel fringes would show as ink of
    // other colours to code that reads the pixels back.
    const QFont::StyleStrategy edges =
        spec.antialias ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias)
                       : QFont::NoAntialias;
    font.setStyleStrategy(QFont::StyleStrategy(edges | QFont::NoFontMerging));
    return font;
}

TextExtent ExtentOf(const QFontMetrics& metrics, const QString& text) {
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// One channel of `colour` laid over `under` with coverage a (0..255),
// rounded to nearest.
Pixel BlendChannel(Pixel colour, Pixel under, int shift, Pixel a) {
    const Pixel c = (colour >> shift) & 0xFFu, d = (under >> shift) & 0xFFu;
    return ((c * a + d * (255u - a) + 127u) / 255u) << shift;
}

// Lays the text colour over the surface's `area` with the coverage in the
// alpha of `ink` (the same size as the area).
void BlendInk(Surface& surface, const QRect& area, const QImage& ink, Pixel colour) {
    for (int row = 0; row < area.height(); ++row) {
        const auto* coverage = reinterpret_cast<const QRgb*>(ink.constScanLine(row));
        Pixel* out = surface.Pixels() + static_cast<std::size_t>(area.y() + row) * surface.Width() + area.x();
        for (int col = 0; col < area.width(); ++col) {
            const Pixel a = static_cast<Pixel>(qAlpha(coverage[col]));
            if (a == 0) continue;
            out[col] = a == 255 ? colour
                                : BlendChannel(colour, out[col], 0, a) | BlendChannel(colour, out[col], 8, a) |
                                      BlendChannel(colour, out[col], 16, a);
        }
    }
}

const Coverage* CoverageOf(FontSystem& system, const FontSpec& spec) {
    const QFont font = MakeFont(system, spec);
    const auto key = std::make_pair(font.family(), (spec.bold ? 1 : 0) | (spec.italic ? 2 : 0));
    std::unique_ptr<Coverage>& slot = system.coverage[key];
    if (!slot) {
        slot = std::make_unique<Coverage>();
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid()) {
            for (char32_t code = 0; code < 0x10000; ++code) {
                const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
                if (!surrogate && raw.supportsCharacter(code)) slot->set(code);
            }
        }
    }
    return slot.get();
}

}  // namespace

const std::vector<std::u16string>& InstalledFontFamilies() {
    static const std::vector<std::u16string> none;
    const FontSystem* system = System();
    return system ? system->installed : none;
}

bool IsFontInstalled(std::u16string_view face) {
    const FontSystem* system = System();
    return system && system->drawingFamily.contains(ToQString(face).toCaseFolded());
}

std::u16string DrawingFamily(std::u16string_view face) {
    const FontSystem* system = System();
    return system ? ToU16(FamilyOf(*system, face)) : std::u16string();
}

TextExtent MeasureText(const FontSpec& font, std::u16string_view text) {
    const FontSystem* system = System();
    if (!system) return {};
    return ExtentOf(QFontMetrics(MakeFont(*system, font)), ToQString(text));
}

TextExtent DrawText(Surface& surface, int x, int y, std::u16string_view text, const FontSpec& font,
                    Colour colour) {
    const FontSystem* system = System();
    if (!system) return {};
    const QFont qfont = MakeFont(*system, font);
    const QFontMetrics metrics(qfont);
    const QString q = ToQString(text);
    const TextExtent extent = ExtentOf(metrics, q);
    const auto farOff = [](int v) { return v < -CoordinateLimit || v > CoordinateLimit; };
    if (q.isEmpty() || farOff(x) || farOff(y)) return extent;
    // Glyphs may reach past their cell (italic overhangs, side bearings, a
    // slant made up for a face without italics): the font's own ink box,
    // with a margin, bounds what can be touched.
    const int margin = qfont.pixelSize() / 4 + 2;
    const QRect cell(0, 0, std::max(extent.width, 1), std::max(extent.height, 1));
    const QRect reach = (cell | metrics.boundingRect(q).translated(0, metrics.ascent()))
                            .adjusted(-margin, -margin, margin, margin)
                            .translated(x, y);
    const QRect area = reach & QRect(0, 0, surface.Width(), surface.Height());
    if (area.isEmpty()) return extent;
    QImage ink(area.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setFont(qfont);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(x - area.x(), y - area.y() + metrics.ascent()), q);
    }
    BlendInk(surface, area, ink, ToPixel(colour));
    return extent;
}

std::vector<CodeRange> UnicodeRanges(const FontSpec& font) {
    std::vector<CodeRange> ranges;
    FontSystem* system = System();
    if (!system) return ranges;
    const Coverage& covered = *CoverageOf(*system, font);
    for (std::uint32_t code = 0; code < covered.size(); ++code) {
        if (!covered[code]) continue;
        if (!ranges.empty() && ranges.back().first + ranges.back().count == code) {
            ++ranges.back().count;
        } else {
            ranges.push_back({static_cast<std::uint16_t>(code), 1});
        }
    }
    return ranges;
}

bool CoversText(const FontSpec& font, std::u16string_view text) {
    FontSystem* system = System();
    if (!system) return text.empty();
    const Coverage& covered = *CoverageOf(*system, font);
    return std::all_of(text.begin(), text.end(), [&](char16_t unit) { return covered[unit]; });
}

}  // namespace platform
