/*
 * Looks up a brand in a constant table and serves its title, icon and splash picture.
 * InitSoftwareType() must succeed first, as it stores the table row and software code that the
 * getters read. Until then title and icon are empty and the splash is plain black.
 */
#include "COem.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace {

struct BrandEntry
{
    const char *code;
    const char *controllerTitle;
    const char *visualizerTitle;
    const char *daliToolTitle;
    const char *iconResource;
    QRgb splashColour;
};

// The lookup and knownBrandCodes() take their bounds from the array, so a new row needs no other
// change here.
const BrandEntry kBrands[] = {
    {"BELMORA", "TrovaPro2", "Viscora2", "Gearwick", ":/brandkit/icons/belmora.svg", 0xff20232a},
};

} // namespace

// Q_INIT_RESOURCE must be used outside any namespace, hence a static function here. Without the
// call the linker may drop the resources of a static library.
static void initBrandResources()
{
    // The brand pictures are compiled into this static library.
    Q_INIT_RESOURCE(brandkit);
}

COem::COem()
{
    initBrandResources();
}
COem::~COem() = default;

bool COem::InitSoftwareType(const QString &brandCode, int softCode)
{
    if (softCode != OemSoftController && softCode != OemSoftVisualizer && softCode != OemSoftDaliTool)
        return false;
    for (int i = 0; i < int(sizeof(kBrands) / sizeof(kBrands[0])); ++i) {
        // Case is ignored, so "belmora" matches too, but the table's spelling is what gets stored.
        if (brandCode.compare(QLatin1String(kBrands[i].code), Qt::CaseInsensitive) == 0) {
            m_brandIndex = i;
            m_brandCode = QLatin1String(kBrands[i].code);
            m_softCode = softCode;
            m_valid = true;
            return true;
        }
    }
    return false;
}

QString COem::GetTitle() const
{
    if (!m_valid)
        return QString();
    const BrandEntry &b = kBrands[m_brandIndex];
    switch (m_softCode) {
    case OemSoftVisualizer:
        return QString::fromUtf8(b.visualizerTitle);
    case OemSoftDaliTool:
        return QString::fromUtf8(b.daliToolTitle);
    // Only the controller code arrives here, since InitSoftwareType() admits just three codes.
    default:
        return QString::fromUtf8(b.controllerTitle);
    }
}

QIcon COem::GetIcon() const
{
    if (!m_valid)
        return QIcon();
    return QIcon(QString::fromLatin1(kBrands[m_brandIndex].iconResource));
}

QImage COem::GetSplashImage() const
{
    QImage image(600, 340, QImage::Format_ARGB32_Premultiplied);
    image.fill(m_valid ? QColor::fromRgba(kBrands[m_brandIndex].splashColour) : QColor(Qt::black));
    if (!m_valid)
        return image;
    QPainter p(&image);
    GetIcon().paint(&p, QRect(40, 40, 96, 96));
    QFont f = p.font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text starts at x = 160, 24 pixels right of the icon, which ends at 40 + 96 = 136.
    p.drawText(QRect(160, 40, 420, 96), Qt::AlignVCenter | Qt::AlignLeft, GetTitle());
    return image;
}

QStringList COem::knownBrandCodes()
{
    QStringList codes;
    for (const BrandEntry &b : kBrands)
        codes << QString::fromLatin1(b.code);
    return codes;
}
