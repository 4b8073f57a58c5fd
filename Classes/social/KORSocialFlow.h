#pragma once
// Where the social scenes lead: back to the hub, or the shop over them.
class KORSocialFlow {
public:
    // A new equipment scene replaces the running one; when it cannot be built the player stays.
    static void backToEquip();
    static void openShop();
};
