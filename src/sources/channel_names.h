#pragma once

#include <filesystem>
#include <string>

namespace cardferry {

// The name a device gives a card of one of its folders, shown beside the card; empty where it
// gives none. MemCard PRO2 keeps a game's title in name.txt beside the game's cards (its first
// line names every card there); an SD2PSX-style device names each channel of a folder in the
// folder's own settings, CardX.ini for the folder CardX, as the line "N=name" of the section
// [ChannelName], N being the channel the card's name ends in (Card1-2.mcd is channel 2). A
// channel's own name comes before the folder's.
std::string channel_name(const std::filesystem::path& card);

}  // namespace cardferry
