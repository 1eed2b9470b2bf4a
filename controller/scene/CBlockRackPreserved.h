#pragma once

#include "CBlockRack.h"

#include <QString>
#include <QXmlStreamAttributes>

// The rack of a listed type whose kind this program was built without: it
// keeps the stored content of "KVLRACK" (its attributes and children) and
// writes it back unchanged, and answers no lookup.
class CBlockRackPreserved : public CBlockRack
{
public:
    CBlockRackPreserved(int rackType, CTimeLineBlockArchi *block);
    CBlockRackPreserved(const CBlockRackPreserved &other, CTimeLineBlockArchi *block);
    ~CBlockRackPreserved() override;

    int rackType() const override { return m_rackType; }
    QString displayName() const override;
    KVLTime durationTime() const override;
    int duration() const override;
    void setDuration(const KVLTime &time) override;
    // Reads up to the end element "KVLRACK".
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;

    // The most characters of stored content kept.
    static constexpr int MaxContent = 64 * 1024 * 1024;

private:
    int m_rackType;
    int m_duration;
    QXmlStreamAttributes m_attributes;
    QString m_content;
};
