#pragma once

#include "Ferrolink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <memory>

// A show with three zones: two scenes in zone 0, one in zones 1 and 2.
inline std::unique_ptr<Frlk_TsaShow> showWriterTestShow()
{
    auto show = std::make_unique<Frlk_TsaShow>(512);
    show->setChannelsCount(16);
    const int scenes[] = {2, 1, 1};
    for (int count : scenes) {
        auto *zone = new Frlk_TsaZone(show.get(), false);
        show->addZone(zone);
        for (int i = 0; i < count; ++i)
            show->addScene(new Frlk_TsaScene(show.get(), zone));
    }
    return show;
}

inline QJsonObject showWriterTestDump(const Frlk_TsaShow &show)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(show.canonicalDump())).object();
}

// One dumped condition or action as "Name(key=value,...)", keys in order:
// numbers as they are, texts in quotes, variables as $name or their number,
// scenes as S and zones as Z with their index in the show, hours as
// h(mode:hour:minute:offset), days as d(month/day); a negated condition
// starts with "!".
inline QString showWriterTestElement(const QJsonObject &element, bool action)
{
    const int type = element.value("type").toInt();
    QString text = QString::fromLatin1(action ? Frlk_TsaAction::typeName(type) : Frlk_TsaCondition::typeName(type));
    if (type == Frlk_TsaAction::DaliActionType && action)
        text = "DaliAction";
    if (element.value("negate").toBool())
        text.prepend('!');
    QStringList parts;
    const QJsonObject parameters = element.value("parameters").toObject();
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QJsonObject v = it.value().toObject();
        QString value;
        if (v.contains("int")) {
            value = QString::number(v.value("int").toDouble(), 'f', 0);
        } else if (v.contains("text")) {
            value = '"' + v.value("text").toString() + '"';
        } else if (v.contains("variable")) {
            const QJsonObject var = v.value("variable").toObject();
            value = var.contains("name") ? '$' + var.value("name").toString()
                                         : QString::number(var.value("value").toInt());
        } else if (v.contains("bytes")) {
            value = "0x" + QByteArray::fromBase64(v.value("bytes").toString().toLatin1()).toHex();
        } else if (v.contains("scene")) {
            value = "S" + QString::number(v.value("scene").toInt());
        } else if (v.contains("zone")) {
            value = "Z" + QString::number(v.value("zone").toInt());
        } else if (v.contains("list")) {
            QStringList items;
            for (const QJsonValue &item : v.value("list").toArray())
                items << QString::number(item.toInt());
            value = '[' + items.join(',') + ']';
        } else if (v.contains("hour")) {
            const QJsonArray h = v.value("hour").toArray();
            value = QString("h(%1:%2:%3:%4)").arg(h[0].toInt()).arg(h[1].toInt()).arg(h[2].toInt()).arg(h[3].toInt());
        } else if (v.contains("day")) {
            const QJsonArray d = v.value("day").toArray();
            value = QString("d(%1/%2)").arg(d[0].toInt()).arg(d[1].toInt());
        }
        parts << it.key() + '=' + value;
    }
    return text + '(' + parts.join(',') + ')';
}

// A dumped rule: "T:" its trigger, "C:" each condition, "A:" each action.
inline QStringList showWriterTestRule(const QJsonObject &rule)
{
    QStringList lines;
    if (rule.contains("trigger"))
        lines << "T:" + showWriterTestElement(rule.value("trigger").toObject(), false);
    for (const QJsonValue &c : rule.value("conditions").toArray())
        lines << "C:" + showWriterTestElement(c.toObject(), false);
    for (const QJsonValue &a : rule.value("actions").toArray())
        lines << "A:" + showWriterTestElement(a.toObject(), true);
    return lines;
}

// The dumped variables as "name=expression".
inline QStringList showWriterTestVariables(const QJsonObject &dump)
{
    QStringList lines;
    for (const QJsonValue &v : dump.value("variables").toArray()) {
        const QJsonObject o = v.toObject();
        QString line = o.value("name").toString() + '=' + o.value("expression").toString();
        if (o.value("storage").toBool())
            line += " [storage]";
        if (o.value("cache").toBool())
            line += " [cache]";
        lines << line;
    }
    return lines;
}

#include "ARACrypt.h"

// A project as a write stores it in the device memory: scrambled.
inline std::vector<uint8_t> showWriterTestScrambled(const QByteArray &project)
{
    QByteArray bytes = project;
    ARACrypt crypt;
    crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
