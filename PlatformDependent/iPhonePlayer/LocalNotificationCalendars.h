#pragma once

// The calendars a local notification repeats in: the scripting API's numbers
// 0 to 10 and the platform's identifiers. Numbers 7 to 10 exist only from
// system version 4.0 on.

#include <string>

// Null for a number without an identifier on this system.
const char* LocalNotificationCalendarIdentifier(int number);
// 0 for an identifier not in the table.
int LocalNotificationCalendarNumber(const std::string& identifier);
// The identifier of the user's current calendar.
const char* CurrentCalendarIdentifier();
