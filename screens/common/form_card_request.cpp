/*
 * Passes a form card request between screens through one global name, the general settings and the
 * hand-over.
 */
#include "screens/common/form_card_request.h"

#include "app/general_settings.h"
#include "app/screen_flow.h"

std::string g_formSearchName;

void requestFormCard(const char* horseName, std::int32_t cardNumber) {
    g_formSearchName = horseName ? horseName : "";
    // Card 0 counts as a card number. A negative one leaves both the setting and the hand-over as
    // they were.
    if (cardNumber >= 0) {
        g_generalSettings.setInt(formcardsettings::kFormCardNumber, cardNumber);
        g_handOver.formCardRaceRef = cardNumber;
    }
    g_generalSettings.setByte(formcardsettings::kFormCardMode, 0);
    g_generalSettings.setInt(formcardsettings::kSelectedPersonId, 0);
}

std::int32_t requestedFormCard() { return g_generalSettings.getInt(formcardsettings::kFormCardNumber); }
std::int32_t requestedFormCardMode() { return g_generalSettings.getByte(formcardsettings::kFormCardMode); }
