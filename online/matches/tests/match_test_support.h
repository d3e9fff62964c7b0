#pragma once
// The match tests' helpers over the scripted realtime server.

#include "online/tests/fake_realtime_server.h"

#include <QJsonObject>
#include <vector>

namespace quorvy::testing {

/// The payloads a peer sent with this action, in order.
inline std::vector<QJsonObject> sentWith(const FakeRealtimeServer& server, int peer, const QString& action) {
    std::vector<QJsonObject> out;
    if (peer >= server.count()) return out;
    for (const auto& m : server.peers[peer]->received)
        if (m.value("action").toString() == action) out.push_back(m.value("payload").toObject());
    return out;
}

}  // namespace quorvy::testing
