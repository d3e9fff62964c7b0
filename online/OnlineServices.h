#pragma once
// The online services. The REST client, accounts, guests, rooms, the realtime channel,
// presence, challenges, live matches and quiz packs each have their own header. With online
// features switched off (the default build) nothing resolves them.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "data/DatabaseService.h"
#include "online/AjaxService.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/PresenceService.h"
#include "online/QuizContentService.h"
#include "online/RealtimeService.h"
#include "online/RoomService.h"
#include "online/matches/ChallengeService.h"
#include "online/matches/OnlineGameService.h"
