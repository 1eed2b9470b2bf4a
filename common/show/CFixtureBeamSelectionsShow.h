#pragma once

#include "CFixtureBeamSelections.h"
#include "QKvlUuidManager.h"

#include <QString>

// A beam selection with an identity and a name, as racks and the show refer
// to named selections.
class CFixtureBeamSelectionsShow : public CFixtureBeamSelections, public QKvlUuidManager
{
public:
    CFixtureBeamSelectionsShow();
    explicit CFixtureBeamSelectionsShow(const QString &name);
    // A copy with a fresh UUID.
    CFixtureBeamSelectionsShow(const CFixtureBeamSelectionsShow &other);
    ~CFixtureBeamSelectionsShow() override;

    // Takes "KVLUID" and "NAME" from the "BEAMS" element, then its entries.
    bool read(QXmlStreamReader *reader) override;
    bool write(QXmlStreamWriter *writer) override;

    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }

    CFixtureBeamSelectionsShow &operator=(const CFixtureBeamSelections &other)
    {
        CFixtureBeamSelections::operator=(other);
        return *this;
    }

protected:
    QString name;
};
