#pragma once

#include <QString>

// One row of a library's notice: a plain row, a link or a text block.
struct QLicenceItem
{
    QString label;
    bool textBlock = false;
    bool link = false;
    QString value;
    QString linkCaption;

    QLicenceItem() = default;
    QLicenceItem(const QString &label, const QString &value)
        : label(label)
        , value(value)
    {
    }
    QLicenceItem(const QString &label, const QString &target, const QString &caption)
        : label(label)
        , link(true)
        , value(target)
        , linkCaption(caption)
    {
    }
    explicit QLicenceItem(const QString &text)
        : textBlock(true)
        , value(text)
    {
    }
};
