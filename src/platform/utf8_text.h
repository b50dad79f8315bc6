#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace haltbox {

// The text of UTF-8 bytes, character for character. Unlike QString::fromUtf8 it keeps a leading
// U+FEFF, so that every text crosses the store unchanged.
inline QString textFromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace haltbox
