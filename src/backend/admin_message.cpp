#include "backend/admin_message.h"

#include <algorithm>
#include <cctype>

void AdminMessage::SetAdminMessage(std::string text, std::vector<AdminCommandPtr> commands) {
    message = std::move(text);
    adminCommands = std::move(commands);
}

void AdminMessage::Serialize(DataStream& stream) const {
    stream.Write(Version);
    stream.Write(std::string_view(message));
    AdminCommandUtil::Serialize(adminCommands, stream);
}

void AdminMessage::Deserialize(DataStream& stream) {
    message.clear();
    adminCommands.clear();
    if (stream.ReadInt() != Version) return;
    message = stream.ReadString().value_or("");
    adminCommands = AdminCommandUtil::Deserialize(stream);
}

bool ExchangeUserCmd::isValid(std::vector<std::string>& errors) const {
    const std::size_t before = errors.size();
    if (userId.size() != 36) errors.emplace_back("User Id has to be exactly 36 char long!");
    if (environment != "Staging" && environment != "Live") errors.emplace_back("Environment needs to be Staging or Live!");
    const bool blank = std::any_of(password.begin(), password.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (password.empty() || blank) errors.emplace_back("No whitespace allowed in password!");
    return errors.size() == before;
}

void ExchangeUserCmd::Serialize(DataStream& stream) const {
    stream.Write(std::string_view(environment));
    stream.Write(std::string_view(userId));
    stream.Write(std::string_view(password));
}

void ExchangeUserCmd::Deserialize(DataStream& stream) {
    environment = stream.ReadString().value_or("");
    userId = stream.ReadString().value_or("");
    password = stream.ReadString().value_or("");
}

bool GiveCurrencyCmd::isValid(std::vector<std::string>& errors) const {
    bool valid = true;
    if (amount == 0) {
        valid = false;
        errors.emplace_back("[GiveCurrencyCmd] Amount cannot be 0!");
    }
    if (currencyType != CurrencyTypes::SpaceCash && currencyType != CurrencyTypes::Microchips &&
        currencyType != CurrencyTypes::Energy) {
        valid = false;
        errors.emplace_back("[GiveCurrencyCmd] Currency is not supported!");
    }
    return valid;
}

void GiveCurrencyCmd::Serialize(DataStream& stream) const {
    stream.Write(static_cast<std::int32_t>(currencyType));
    stream.Write(amount);
}

void GiveCurrencyCmd::Deserialize(DataStream& stream) {
    currencyType = static_cast<CurrencyTypes>(stream.ReadInt());
    amount = stream.ReadInt();
}

bool GiveItemCmd::isValid(std::vector<std::string>& errors) const {
    bool valid = true;
    if (itemType == ItemTypes::Unknown) {
        valid = false;
        errors.emplace_back("[GiveItemCmd] ItemType cannot be Unknown!");
    }
    if (amount == 0) {
        valid = false;
        errors.emplace_back("[GiveItemCmd] Item amount cannot be 0!");
    }
    return valid;
}

void GiveItemCmd::Serialize(DataStream& stream) const {
    stream.Write(static_cast<std::int32_t>(itemType));
    stream.Write(amount);
}

void GiveItemCmd::Deserialize(DataStream& stream) {
    itemType = static_cast<ItemTypes>(stream.ReadInt());
    amount = stream.ReadInt();
}

void InstallInboxPayloadClasses() {
    UserMessageTypeRegistry::SetClassSource(
        [] { return UserMessageTypeRegistry::ClassList{UserMessagePayloadClassOf<AdminMessage>()}; });
    AdminCommandRegistry::SetClassSource([] {
        return AdminCommandRegistry::ClassList{AdminCommandClassOf<ExchangeUserCmd>(), AdminCommandClassOf<GiveCurrencyCmd>(),
                                               AdminCommandClassOf<GiveItemCmd>(), AdminCommandClassOf<SetPreviewCmd>()};
    });
}
