/*
 * Works out why an entry could not be cut and throws a ProtoDecodeError that names the position
 * and the length at fault.
 */
#include "net/proto/ProtoEntryReader.h"

#include "net/proto/ProtoDecodeError.h"

#include <string>

// Read leaves m_Position on the malformed header and has seen at least four bytes there, so the
// length byte can be read again without a bound check.
void ProtoEntryReader::ThrowMalformed() const {
    const std::string at = " at " + std::to_string(m_Position);
    const std::string end = " runs past the end of " + std::to_string(m_Bytes.size()) + " bytes";
    const uint8_t shortLength = m_Bytes[m_Position + 2];
    if (shortLength != 0) {
        throw ProtoDecodeError("length " + std::to_string(shortLength) + at + end);
    }
    if (m_Position + LongHeaderSize > m_Bytes.size()) {
        throw ProtoDecodeError("long length" + at + end);
    }
    const int64_t length = LongLength();
    if (length < 0) {
        throw ProtoDecodeError("negative length " + std::to_string(length) + at);
    }
    throw ProtoDecodeError("length " + std::to_string(length) + at + end);
}
