// sealbound-wire: encodes a message given as JSON into a frame in hex, and decodes a frame back.
#include "WireHex.h"
#include "WireJson.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoCatalog.h"

#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr size_t FrameHeaderSize = 4;

// Errors go to standard error, so standard output carries nothing but the result; the 1 becomes
// the exit code.
int Fail(const std::string& message) {
    std::cerr << "sealbound-wire: " << message << "\n";
    return 1;
}

std::string ArgumentOrStandardInput(const char* argument) {
    if (std::string(argument) != "-") {
        return argument;
    }
    // Reads to the end of the input, line breaks included; both the JSON parser and WireHex::Parse
    // skip them.
    return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

int Encode(const std::string& name, const std::string& jsonText) {
    // An unknown name has to stop here, because the lookup and the record below are dereferenced
    // without a test.
    if (!ProtoCatalog::FindMessage(name)) {
        return Fail("unknown message " + name);
    }
    nlohmann::json object;
    try {
        object = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& error) {
        return Fail(std::string("bad JSON: ") + error.what());
    }
    // A misfit arrives as WireJsonError, which is not a JSON library exception, so this block
    // catches the wider type. Errors from packing get the same prefix.
    try {
        const auto record = WireJson::MessageFromJson(name, object);
        const uint16_t id = *ProtoCatalog::FindMessage(name)->id;
        const auto frame = NetUtilcs::PackNetMsg(NetMsgData(id, record->Clone(), 0));
        std::cout << WireHex::Format(frame) << "\n";
    } catch (const std::exception& error) {
        return Fail(std::string("bad JSON: ") + error.what());
    }
    return 0;
}

int Decode(const std::string& hexText) {
    const auto frame = WireHex::Parse(hexText);
    if (!frame) {
        return Fail("bad hex");
    }
    // The first test keeps a frame shorter than its header away from the length call. That length
    // excludes the header, hence the sum: a length of 10 needs 14 bytes. Surplus bytes are
    // accepted.
    if (frame->size() < FrameHeaderSize ||
        frame->size() < NetUtilcs::GetUnpackNetMsgLength(*frame) + FrameHeaderSize) {
        return Fail("short frame of " + std::to_string(frame->size()) + " bytes");
    }
    // Decode failures inside records are worth seeing; the frame is still printed.
    Log::AddStandardErrorReceiver();
    const auto envelope = NetUtilcs::UnpackNetMsg(*frame);
    nlohmann::ordered_json out;
    out["id"] = envelope->ProtoId;
    const ProtoRecordInfo* message = ProtoCatalog::FindMessage(envelope->ProtoId);
    // An id outside the catalog still prints, with a null name. Both branches are wrapped because
    // the conditional needs one common type.
    out["name"] = message ? nlohmann::ordered_json(message->name) : nlohmann::ordered_json(nullptr);
    out["length"] = envelope->MsgLength;
    if (envelope->ProtoData) {
        out["record"] = WireJson::MessageToJson(*envelope->ProtoData);
    }
    // The -1 keeps the output on one line. With the replace handler, invalid UTF-8 in a string
    // becomes a replacement character; the default handler would throw.
    std::cout << out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // The exact count means JSON with spaces must be quoted as one argument or come through '-'.
    if (command == "encode" && argc == 4) {
        return Encode(argv[2], ArgumentOrStandardInput(argv[3]));
    }
    if (command == "decode" && argc == 3) {
        return Decode(ArgumentOrStandardInput(argv[2]));
    }
    return Fail(
        "usage: sealbound-wire encode NAME JSON | sealbound-wire decode HEX ('-' reads standard input)");
}
