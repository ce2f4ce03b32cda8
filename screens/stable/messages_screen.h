// Screen 58: the player trainer's mailbox, a table of the letters with the open one below it and
// the answers its kind allows.
#pragma once

#include <array>
#include <cstdint>

#include "app/screen_ids.h"

namespace messages {
constexpr std::int32_t kTable = 1;
constexpr std::int32_t kStatusColumn = 1, kSubjectColumn = 3, kSenderColumn = 4, kDeleteColumn = 6;
constexpr std::int32_t kCloseButton = 33;
constexpr std::int32_t kAccept = 226, kDecline = 227, kDelete = 228;
constexpr std::int32_t kBackIt = 229, kSomeChance = 230, kNoChance = 231;
constexpr std::int32_t kStableMenu = 334, kLegendMenu = 335, kDeleteAll = 1000;
constexpr std::int32_t kUnreadIcon = 1050, kReadIcon = 1051, kRepliedIcon = 1052;
constexpr std::int32_t kDeleteIcon = 1101, kFollowedIcon = 1102;
constexpr std::int32_t kMaxLinks = 5;
}  // namespace messages

// The letter shown in the panel in this build (1-based, 0 none) and the horses behind its links.
extern std::int32_t g_openMessage;
extern std::array<std::int32_t, messages::kMaxLinks> g_messageLinks;

void messagesScreenSetup();
ScreenId messagesScreenHandle();
