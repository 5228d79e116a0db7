#pragma once
// The words of the wire, named once: every request the manager sends, every answer and packet
// the ECU sends, and the line rates. The link, the virtual ECU and the tests say these names, never
// the numbers.

#include <array>
#include <cstdint>

namespace Protocol {

// Line rates: framed packets at the normal rate, the bootloader's unframed bytes at its own.
inline constexpr int NormalBaud = 9600;
inline constexpr int LoaderBaud = 57600;

// The requests (the type byte of a framed request). The ECU answers each with the type one above.
enum ERequest : std::uint8_t {
  RequestLive = 0,
  RequestParameters = 16,
  RequestExtraParameters = 18,
  WriteParameters = 32,
  WriteExtraParameters = 34,
  RequestBlock = 48,
  WriteBlock = 64,
  RequestTable = 112,
  WriteTable = 128,
  RequestVersion = 240,
};

// The answer to a request.
constexpr std::uint8_t AnswerTo(ERequest request) { return std::uint8_t(request + 1); }

// The packets the ECU sends: the answers, and three it sends of its own accord that the manager
// stores and logs but never asks for.
enum EPacket : std::uint8_t {
  LivePacket = AnswerTo(RequestLive),
  ParametersPacket = AnswerTo(RequestParameters),
  ExtraParametersPacket = AnswerTo(RequestExtraParameters),
  ParametersWritten = AnswerTo(WriteParameters),
  ExtraParametersWritten = AnswerTo(WriteExtraParameters),
  BlockPacket = AnswerTo(RequestBlock),
  BlockWritten = AnswerTo(WriteBlock),
  Housekeeping81 = 81,
  Housekeeping97 = 97,
  TablePacket = AnswerTo(RequestTable),
  TableWritten = AnswerTo(WriteTable),
  Housekeeping161 = 161,
  VersionPacket = AnswerTo(RequestVersion),
};

// Every packet type the manager keeps a slot for, in ascending order.
inline constexpr std::array<std::uint8_t, 13> PacketTypes{
    LivePacket,   ParametersPacket, ExtraParametersPacket, ParametersWritten, ExtraParametersWritten,
    BlockPacket,  BlockWritten,     Housekeeping81,        Housekeeping97,    TablePacket,
    TableWritten, Housekeeping161,  VersionPacket};
// The packets the ECU sends unasked besides the live data.
inline constexpr std::array<std::uint8_t, 3> HousekeepingPackets{Housekeeping81, Housekeeping97, Housekeeping161};

}   // namespace Protocol
