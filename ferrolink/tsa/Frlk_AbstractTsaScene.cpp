#include "Frlk_AbstractTsaScene.h"

#include <vector>

bool Frlk_AbstractTsaScene::setPicture(std::istream *picture)
{
    m_picture.clear();
    if (!picture)
        return false;
    // One byte more than a picture, to see a stream that is too long.
    std::vector<char> buffer(PictureBytes + 1);
    picture->read(buffer.data(), std::streamsize(buffer.size()));
    const size_t got = size_t(picture->gcount());
    return setPictureBytes(Frlk_ByteArray(buffer.data(), got));
}

bool Frlk_AbstractTsaScene::setPictureBytes(const Frlk_ByteArray &bytes)
{
    m_picture.clear();
    if (bytes.size() != PictureBytes || bytes.data()[0] != 'B' || bytes.data()[1] != 'M')
        return false;
    m_picture = bytes;
    return true;
}
