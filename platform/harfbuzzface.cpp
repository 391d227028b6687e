/*
 * Creates a HarfBuzz face that fetches each table through a callback from a QRawFont.
 */
#include "platform/harfbuzzface.h"

#include <QByteArray>
#include <QRawFont>

namespace {

hb_blob_t* rawFontTable(hb_face_t*, hb_tag_t tag, void* data)
{
    char name[5];
    hb_tag_to_string(tag, name);
    name[4] = 0;
    const QByteArray bytes = static_cast<const QRawFont*>(data)->fontTable(name);
    if (bytes.isEmpty())
        return nullptr;
    // Duplicated because bytes is released on return, while HarfBuzz goes on reading the blob.
    return hb_blob_create(bytes.constData(), unsigned(bytes.size()), HB_MEMORY_MODE_DUPLICATE, nullptr,
                          nullptr);
}

} // namespace

hb_face_t* harfBuzzFace(const QRawFont& raw)
{
    return hb_face_create_for_tables(&rawFontTable, const_cast<QRawFont*>(&raw), nullptr);
}
