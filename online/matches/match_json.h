#pragma once
// Match states and moves cross between Qt's JSON (the channel) and the rule sets' JSON.

#include "online/rules/online_rules.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvy::matchjson {

inline online::Json toRules(const QJsonObject& object) {
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return online::Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

inline QJsonObject fromRules(const online::Json& value) {
    if (!value.is_object()) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(value.dump())).object();
}

}  // namespace quorvy::matchjson
