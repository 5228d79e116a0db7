#pragma once
// The calibration memory as it travels: six maps of eight 64-byte blocks, and the tables, with
// the flows whose bytes it holds.

#include <array>
#include <bitset>
#include <cstdint>

struct SCalibrationImage {
  static constexpr int BlockSize = 64;
  static constexpr int MapSize = 8 * BlockSize;
  static constexpr int Maps = 6;
  static constexpr int FlowsPerMap = 16;
  static constexpr int HalfSize = 32;   // a block carries two flows, 27 points and 5 spare bytes each
  static constexpr int TableSlot = 18;
  static constexpr int TableCount = 7;
  static constexpr int MapFlows = Maps * FlowsPerMap;

  std::array<std::uint8_t, Maps * MapSize> Blocks{};
  // Tables 1, 2, 3, 6, 8 and 9 in this order, 18 bytes each; table 4 in a slot of its own.
  std::array<std::array<std::uint8_t, TableSlot>, 6> Tables{};
  std::array<std::uint8_t, 16> Table4{};
  // Which map flows (calibration x 16 + flow) and tables (by their index in the transfer order)
  // hold bytes. A read holds them all; an image encoded from the model only what holds data.
  std::bitset<MapFlows + TableCount> Held;

  static constexpr int FlowBit(int calibration, int flow) { return calibration * FlowsPerMap + flow; }
  static constexpr int TableBit(int table) { return MapFlows + table; }
  bool HoldsFlow(int calibration, int flow) const { return Held[std::size_t(FlowBit(calibration, flow))]; }
  bool HoldsBlock(int calibration, int firstFlow) const
  {
    return HoldsFlow(calibration, firstFlow) || HoldsFlow(calibration, firstFlow + 1);
  }
  bool HoldsTable(int table) const { return Held[std::size_t(TableBit(table))]; }

  std::uint8_t *Block(int calibration, int firstFlow) { return Blocks.data() + calibration * MapSize + (firstFlow / 2) * BlockSize; }
  const std::uint8_t *Block(int calibration, int firstFlow) const
  {
    return Blocks.data() + calibration * MapSize + (firstFlow / 2) * BlockSize;
  }
  // The 32 bytes of one flow inside its block.
  std::uint8_t *FlowBytes(int calibration, int flow) { return Block(calibration, flow & ~1) + (flow & 1) * HalfSize; }
  const std::uint8_t *FlowBytes(int calibration, int flow) const
  {
    return Block(calibration, flow & ~1) + (flow & 1) * HalfSize;
  }
};
