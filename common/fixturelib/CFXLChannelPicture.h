#pragma once

#include <QImage>
#include <QList>
#include <QString>

class CFXLChannel;
struct CFXLPictureSlot;

// The wheel of a colour-wheel, gobo-wheel or prism channel: its slots side by
// side in one strip, and the same strip doubled so that any window of one
// slot width that starts in the first strip can be cut in one copy.
class CFXLChannelPicture
{
public:
    explicit CFXLChannelPicture(CFXLChannel *channel);
    ~CFXLChannelPicture();

    // The angle of the first slot whose preset span holds the value; 0 when none.
    float angleForValue(int value) const;
    // The icon-size square of the doubled strip at that wheel angle.
    QImage imageAt(float angle) const;

    // Whether a channel of that type gets a picture (colour wheel, gobo wheel, prism).
    static bool hasPicture(int channelType);
    // Number of slots a picture of the channel would have.
    static int slotCountOf(const CFXLChannel *channel);

    QString name;
    QString uuid;
    QImage strip;
    // 0 colour wheel, 1 gobo wheel, 2 prism; -1 for a channel of another type.
    int kind;
    // The slots in strip order; owned. (Named so because "slots" is a Qt keyword.)
    QList<CFXLPictureSlot *> wheelSlots;
    QImage *doubledStrip;

private:
    CFXLChannelPicture(const CFXLChannelPicture &) = delete;
    CFXLChannelPicture &operator=(const CFXLChannelPicture &) = delete;
};
