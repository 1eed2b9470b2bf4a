#pragma once

#include "RessourceEntry.h"

#include <QPixmap>

// A registered picture: the file entry plus its decoded picture, which stays
// null until someone first asks for it. Decoding is tried at most once, so
// that data that is no picture is not decoded again at every paint.
struct ImageRessourceEntry : public RessourceEntry
{
    QPixmap pixmap;
    bool decodeTried = false;
};
