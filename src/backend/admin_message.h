#pragma once
// The inbox payload of an operator's message ("adminMessage"): a text for the player and the
// commands that closing it carries out. Binary form: int32 version 1, the text, the command list
// (admin_command.h). A version other than 1 reads as an empty message without commands.
//
// The commands write their fields right after their id, without a version of their own.

#include <string>
#include <string_view>
#include <vector>

#include "backend/admin_command.h"
#include "backend/user_message_payload.h"
#include "statedb/partitions/item_types.h"
#include "transactions/stored_enums.h"

class AdminMessage final : public IAdminMessage {
public:
    static constexpr std::string_view userMessageType = "adminMessage";
    static constexpr std::int32_t Version = 1;

    void SetAdminMessage(std::string text, std::vector<AdminCommandPtr> commands) override;
    const std::string& Message() const { return message; }
    const std::vector<AdminCommandPtr>& AdminCommands() const { return adminCommands; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;

private:
    std::string message;
    std::vector<AdminCommandPtr> adminCommands;
};

// Moves this device to another backend account. Its password is a secret: it only fills the
// restore's hand-over record.
class ExchangeUserCmd final : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "FEC13122-8B10-4A5B-B415-099EE2524428";
    static constexpr std::string_view adminCommandName = "Exchange User Cmd";

    ExchangeUserCmd() = default;
    ExchangeUserCmd(std::string environment, std::string userId, std::string password)
        : environment(std::move(environment)), userId(std::move(userId)), password(std::move(password)) {}

    const std::string& Environment() const { return environment; }
    const std::string& UserId() const { return userId; }
    const std::string& Password() const { return password; }

    bool isValid(std::vector<std::string>& errors) const override;
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string_view ClassName() const override { return "ExchangeUserCmd"; }

private:
    std::string environment;
    std::string userId;
    std::string password;
};

class GiveCurrencyCmd final : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "53E38F11-837A-45C8-9197-1FAFAB9ED118";
    static constexpr std::string_view adminCommandName = "Give Currency";

    GiveCurrencyCmd() = default;
    GiveCurrencyCmd(CurrencyTypes currencyType, std::int32_t amount) : currencyType(currencyType), amount(amount) {}

    CurrencyTypes CurrencyType() const { return currencyType; }
    std::int32_t Amount() const { return amount; }

    bool isValid(std::vector<std::string>& errors) const override;
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string_view ClassName() const override { return "GiveCurrencyCmd"; }

private:
    CurrencyTypes currencyType = CurrencyTypes::SpaceCash;
    std::int32_t amount = 0;
};

class GiveItemCmd final : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "23BE2012-6F94-4555-846B-DB8C2CC1F091";
    static constexpr std::string_view adminCommandName = "Give Item";

    GiveItemCmd() = default;
    GiveItemCmd(ItemTypes itemType, std::int32_t amount) : itemType(itemType), amount(amount) {}

    ItemTypes ItemType() const { return itemType; }
    std::int32_t Amount() const { return amount; }

    bool isValid(std::vector<std::string>& errors) const override;
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string_view ClassName() const override { return "GiveItemCmd"; }

private:
    ItemTypes itemType = ItemTypes::Boost_x2_1h;
    std::int32_t amount = 0;
};

class SetPreviewCmd final : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "2CB00A56-B12D-437B-85DF-911428C4993A";
    static constexpr std::string_view adminCommandName = "Set Preview User";

    SetPreviewCmd() = default;
    explicit SetPreviewCmd(bool isPreviewUser) : isPreviewUser(isPreviewUser) {}

    bool IsPreviewUser() const { return isPreviewUser; }

    bool isValid(std::vector<std::string>&) const override { return true; }
    void Serialize(DataStream& stream) const override { stream.Write(isPreviewUser); }
    void Deserialize(DataStream& stream) override { isPreviewUser = stream.ReadBool(); }
    std::string_view ClassName() const override { return "SetPreviewCmd"; }

private:
    bool isPreviewUser = false;
};

// Makes the inbox payload and admin command classes above known to their registries.
void InstallInboxPayloadClasses();
