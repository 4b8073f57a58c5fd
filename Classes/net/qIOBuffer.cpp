/*
 * Compacts the buffer by sliding unread bytes to the front; memmove() allows the overlap.
 */
#include "net/qIOBuffer.h"

#include <cstring>

void qIOBuffer::Move() {
    const uint32_t unread = GetInusingSize();
    if (unread == 0) {
        Clear();
        return;
    }
    memmove(m_pData, m_pData + m_uReadPos, unread);
    m_uReadPos = 0;
    m_uWritePos = unread;
}
