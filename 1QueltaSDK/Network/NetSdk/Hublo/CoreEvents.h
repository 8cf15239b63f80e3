// CoreEvents.h: the event names of the server protocol in one table.
#pragma once

namespace Hublo {

// NOTE: Nothing reads these; each message class returns its own literal of the same value.
class CoreEvents {
public:
    // The cs_ names travel from client to server, the sc_ names from server to client. To change a
    // name on the wire, change the literal in the message class's GetEvent.
    static constexpr char const* CS_INIT_SESSION = "cs_init_session";
    // Its arrival opens the session; before that, NetManager holds back everything except the init
    // request.
    static constexpr char const* SC_INIT_SESSION = "sc_init_session";
    static constexpr char const* CS_UPDATE_ACCOUNT = "cs_update_account";
    static constexpr char const* SC_UPDATE_ACCOUNT_RSP = "sc_update_account_rsp";
    // Has no cs_ counterpart in this table.
    static constexpr char const* SC_CLIENT_CONFIG = "sc_client_config";
    static constexpr char const* CS_LEVEL_LOG = "cs_level_log";
    static constexpr char const* CS_INAPP_LOG = "cs_inapp_log";
    static constexpr char const* CS_RESOURCE_LOG = "cs_resource_log";
    static constexpr char const* CS_AD_LOG = "cs_ad_log";
    static constexpr char const* SC_AD_LOG = "sc_ad_log";
    static constexpr char const* CS_SESSION_MODE_LOG = "cs_session_mode_log";
    static constexpr char const* SC_SESSION_MODE_LOG = "sc_session_mode_log";
    static constexpr char const* CS_UPDATE_AD_LOG = "cs_update_ad_log";
    static constexpr char const* SC_UPDATE_AD_LOG = "sc_update_ad_log";
    static constexpr char const* CS_LOAD_GAME_LOG = "cs_load_game_log";
    static constexpr char const* SC_LOAD_GAME_LOG = "sc_load_game_log";
    static constexpr char const* CS_FORCE_UPDATE_VERSION = "cs_force_update_version";
    static constexpr char const* SC_FORCE_UPDATE_VERSION = "sc_force_update_version";
    static constexpr char const* CS_FORCE_CLOSE = "cs_force_close";
    static constexpr char const* SC_FORCE_CLOSE = "sc_force_close";
    // This exchange runs the other way round from the account update: here the client's name
    // carries the _rsp suffix, there the server's does.
    static constexpr char const* SC_SUBSCRIBE_TOPIC = "sc_subscribe_topic";
    static constexpr char const* CS_SUBSCRIBE_TOPIC_RSP = "cs_subscribe_topic_rsp";
};

} // namespace Hublo
