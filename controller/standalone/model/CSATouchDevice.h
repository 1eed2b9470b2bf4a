#pragma once

#include "CSADeviceInterface.h"
#include "CXmlElementRecord.h"

#include <QList>
#include <QSize>
#include <QString>

class CTouchControl;
class CTrovaPro2TouchPage;

struct CSATouchDeviceSettings : CSADeviceSettings
{
    int deviceSize = 0;
    int genericWidth = 10;
    int genericHeight = 10;
    int theme = 0;
    int autoNavType = 0;
    int autoNavAlign = 64;
};

// A touch panel (or a generic remote-app controller) that follows a
// controller: its touch pages, whose controls address the leader's pages
// and scene entries by zone and scene index. Owns its pages; owned by its
// leader. Read and changed under QTimerLocker.
class CSATouchDevice : public CSADeviceInterface
{
public:
    enum SizeKind { SmallPanel = 0, LargePanel = 1, GenericController = 2 };
    // Cells of a page's side, and of a control's place, read from a file.
    static constexpr int MaxGridCells = 10000;

    // One page "Main page" with the grid of the kind.
    CSATouchDevice(int deviceSize, const QString &name);
    // A duplicate with a fresh UUID; navigation controls that named a page
    // of the source name the copy of that page.
    explicit CSATouchDevice(const CSATouchDevice &other);
    ~CSATouchDevice() override;

    bool load(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) override;
    int role() const override { return TouchRole; }

    int deviceSize() const { return m_deviceSize; }
    QString deviceSizeName() const { return touchDeviceKindName(m_deviceSize); }
    int theme() const { return m_theme; }
    int genericWidth() const { return m_genericWidth; }
    int genericHeight() const { return m_genericHeight; }
    int autoNavType() const { return m_autoNavType; }
    int autoNavAlign() const { return m_autoNavAlign; }
    QSize gridSizeOfKind(int kind) const;
    QSize pageGridSize() const { return gridSizeOfKind(m_deviceSize); }
    static QString touchDeviceKindName(int kind);

    int pageCount() const { return m_pages.size(); }
    CTrovaPro2TouchPage *pageAt(int index) const;
    // The device owns the page.
    void appendPage(CTrovaPro2TouchPage *page);
    // The ordered page list, which the touch page commands change.
    QList<CTrovaPro2TouchPage *> &pages() { return m_pages; }

    void getSettings(CSATouchDeviceSettings &settings) const;
    void applySettings(const CSATouchDeviceSettings &settings);

    QString targetName(int zone, int scene) const;
    QString controlText(const CTouchControl *control) const;

private:
    void regridPages();

    QList<CTrovaPro2TouchPage *> m_pages;
    int m_deviceSize;
    int m_theme = 0;
    int m_genericWidth = 10;
    int m_genericHeight = 10;
    int m_autoNavType = 0;
    int m_autoNavAlign = 64;
    // Child elements of the device element this program does not know,
    // written back after the pages.
    QList<CXmlElementRecord> m_kept;
};
