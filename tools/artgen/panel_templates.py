#!/usr/bin/env python3
"""Writes the object templates of the lobby's full-screen panels and their popups under content/prefabs/:
the lobby bars part (Prefabs/UI/Part/LobbyBar), the gallery (Panel_Gallery, ScrollItem/PictureLine) and
the picture viewer (Panel_Picture). The JSON is committed; run this after changing a layout:

    python3 tools/artgen/panel_templates.py

Positions are UI units with the origin at the screen's centre, y up (the 720x1280 reference space)."""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "prefabs", "UI")

BROWN = "#5A3F26"
# Tween group of the tweens a component plays itself: the animator's states play groups 0 and 1.
OWN = 2


def node(name, pos=None, comps=(), children=(), active=None, template=None):
    n = {"name": name}
    if template:
        n["template"] = template
    if active is not None:
        n["active"] = active
    if pos is not None:
        n["position"] = list(pos)
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def sprite(name, size, depth, sliced=False, **kw):
    c = {"type": "UISprite", "sprite": name, "size": list(size), "depth": depth}
    if sliced:
        c["spriteType"] = "Sliced"
    c.update(kw)
    return c


def texture(path, size, depth, **kw):
    c = {"type": "UITexture", "texture": path, "size": list(size), "depth": depth}
    c.update(kw)
    return c


def label(size, font_size, depth, color=BROWN, text_id=None, text=None, outline=None, shadow=None, **kw):
    c = {"type": "UILabel", "fontSize": font_size, "size": list(size), "depth": depth, "font": "bold",
         "color": color, "overflow": "Shrink"}
    if text_id:
        c["textId"] = text_id
    if text is not None:
        c["text"] = text
    if outline:
        c.update({"effect": "Outline", "effectColor": outline})
    if shadow:
        c.update({"effect": "Shadow", "effectColor": shadow})
    c.update(kw)
    return c


def collider(size=None):
    c = {"type": "BoxCollider"}
    if size:
        c["size"] = list(size)
    return c


def button(name, pos, sprite_name, size, depth, caption=None, caption_id=None, colour="#2E8F3B", sliced=True,
           children=()):
    kids = list(children)
    if caption is not None or caption_id:
        kids.append(node("Label", (0, 4), [label((size[0] - 40, 50), 34, depth + 2, "#FFFFFF", caption_id,
                                                 caption, shadow=colour)]))
    return node(name, pos, [sprite(sprite_name, size, depth, sliced), collider(), {"type": "UIButton"}], kids)


def open_close(alpha_from=0.0):
    """A panel's opening and closing fades, played by its animator ("Open", then "Close")."""
    return [
        {"type": "UIAnimator", "states": {"Open": 0, "Close": 1}, "play": "Open"},
        {"type": "TweenAlpha", "from": alpha_from, "to": 1, "duration": 0.2},
        {"type": "TweenAlpha", "group": 1, "enabled": False, "from": 1, "to": 0, "duration": 0.15},
    ]


def write(rel, tree):
    path = os.path.join(OUT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(tree, indent=1, ensure_ascii=False) + "\n"
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------------------------------------------
# The lobby's bars, as the lobby screen lays them out


def bar_button(name, x, icon, badge=None):
    kids = [node("Caption", (0, -50), [label((130, 32), 22, 48, "#FFFFFF", outline=BROWN)])]
    if badge:
        kids.append(node(badge, (36, 38), [sprite("badge_new", (64, 36), 49)], active=False))
    return node(name, (x, -570), [sprite(icon, (84, 84), 46), collider((94, 94))], kids)


def lobby_bar():
    top = node("top", None, [], [
        node("Coin", (-200, 590), [sprite("coin_bar", (250, 64), 44, True)], [
            node("Icon", (-112, 0), [sprite("icon_coin", (64, 64), 45)]),
            node("Label", (4, 0), [label((150, 44), 32, 46)]),
            node("gold_add", (108, 0), [sprite("btn_plus", (52, 52), 46), collider((70, 70))]),
        ]),
        node("Ticket", (120, 590), [sprite("ticket_bar", (250, 64), 44, True)], [
            node("Icon", (-112, 0), [sprite("icon_flower", (64, 64), 45)]),
            node("Count", (-52, 0), [label((60, 44), 32, 46)]),
            node("Time", (30, 0), [label((100, 40), 26, 46, "#8A5A7A")]),
            node("flower_add", (108, 0), [sprite("btn_plus", (52, 52), 46), collider((70, 70))]),
        ]),
        node("BtnOption", (318, 590), [sprite("icon_option", (72, 72), 46), collider((84, 84))]),
    ])
    bottom = node("Bottom", None, [], [
        node("Bar", (0, -580), [sprite("panel", (720, 130), 45, True, alpha=0.94), collider((720, 130))]),
        bar_button("home", -280, "icon_home"),
        bar_button("collection", -140, "icon_gallery", "GalleryNew"),
        bar_button("Music", 0, "icon_music", "MusicNew"),
        bar_button("Recollection_B", 140, "icon_recollection", "RecolNew"),
        bar_button("store", 280, "icon_shop", "ShopAd"),
    ])
    fields = {
        "NewIconReColl": "Bottom/Recollection_B/RecolNew",
        "NewIconMusic": "Bottom/Music/MusicNew",
        "NewIconGallery": "Bottom/collection/GalleryNew",
        "NewIconCoinShopAd": "Bottom/store/ShopAd",
        "msMemory": "Bottom/Recollection_B/Caption",
        "msMusic": "Bottom/Music/Caption",
        "msHome": "Bottom/home/Caption",
        "msGallery": "Bottom/collection/Caption",
        "msShop": "Bottom/store/Caption",
    }
    return node("LobbyBar", None, [{"type": "LobbyBottomBar", "fields": fields}], [top, bottom])


# The container fields that show the bar's coins and tickets.
BAR_FIELDS = {
    "UICoinLabelText": "Bar/top/Coin/Label",
    "UIAddMissionLabelText": "Bar/top/Ticket/Count",
    "UITimeLabelText": "Bar/top/Ticket/Time",
    "Bar": "Bar",
}


def backdrop(colour, depth_panel):
    """The panel's full-screen wall: it takes every tap that no button takes."""
    return node("BackSprite", (0, 0), [{"type": "UIPanel", "depth": depth_panel},
                                      sprite("white", (720, 1280), 0, color=colour), collider()])


# ---------------------------------------------------------------------------------------------------
# Gallery

LINE_W, LINE_H = 200, 140
PIC_W, PIC_H = 176, 132


def picture_line():
    # No widget of its own: its fade reaches every widget below it.
    lock = node("Lock", (0, 0), [{"type": "TweenAlpha", "group": OWN, "enabled": False, "from": 1, "to": 0,
                                   "duration": 0.6}], [
        node("Card", (0, 0), [sprite("gallery_locked", (PIC_W, PIC_H), 4)]),
        node("Padlock", (0, 14), [sprite("gallery_padlock", (56, 64), 6)]),
        node("LevelLock", (-58, 44), [label((52, 34), 26, 7, "#FFFFFF", outline="#6B5A8A")]),
        node("BoxLock", (0, -40), [sprite("gallery_chapter_box", (150, 36), 6, True)], [
            node("ChapterLock", (0, 1), [label((136, 30), 20, 7, "#FFFFFF", outline="#7A4A2A")]),
        ]),
    ])
    picture = node("Picture", (0, 0), [texture("tarsel_texture/gallery/Gallery_01", (PIC_W, PIC_H), 2),
                                        {"type": "TweenAlpha", "group": OWN, "enabled": False, "from": 0, "to": 1,
                                         "duration": 0.6}], [
        node("Band", (0, -50), [sprite("white", (PIC_W, 32), 3, color="#2B2B45", alpha=0.45)]),
        node("Title", (0, -50), [label((PIC_W - 12, 28), 20, 4, "#FFFFFF")]),
    ])
    fields = {"Picture": "Picture", "PictureAlpha": "Picture", "Lock": "Lock", "LockAlpha": "Lock",
              "NewLabel": "NewLabel", "LevelLock": "Lock/LevelLock", "ChapterLock": "Lock/BoxLock/ChapterLock",
              "BoxLock": "Lock/BoxLock", "PictrueTitle": "Picture/Title"}
    return node("PictureLine", None, [{"type": "GalleryItem", "fields": fields},
                                      sprite("gallery_frame", (LINE_W, LINE_H), 1, True),
                                      collider()], [
        picture, lock,
        node("NewLabel", (70, 56), [sprite("gallery_new", (72, 40), 9)], active=False),
    ])


def panel_gallery():
    header = node("Header", None, [], [
        node("Ribbon", (0, 506), [sprite("ribbon", (380, 84), 20, True)], [
            node("Title", (0, 6), [label((330, 56), 38, 21, "#FFFFFF", outline="#8A3820")]),
        ]),
        node("GaugeBack", (40, 420), [sprite("gallery_gauge_back", (460, 46), 20, True)], [
            node("Fill", (0, 0), [sprite("gallery_gauge_fill", (448, 34), 21, spriteType="Filled",
                                         fillDirection="Horizontal", fillAmount=0)]),
            node("NowCount", (-56, 1), [label((90, 36), 28, 23, "#FFFFFF", outline="#B0365A")]),
            node("Slash", (0, 1), [label((30, 36), 28, 23, "#FFFFFF", text="/", outline="#B0365A")]),
            node("LevelUpCount", (56, 1), [label((90, 36), 28, 23, "#FFFFFF", outline="#B0365A")]),
        ]),
        node("Heart", (-240, 420), [sprite("gallery_heart", (104, 96), 24),
                                    {"type": "TweenScale", "group": OWN, "enabled": False, "from": [1.35, 1.35],
                                     "to": [1, 1], "duration": 0.35, "curve": "OutBack"}], [
            node("LevelNumber", (0, 6), [label((70, 44), 34, 25, "#FFFFFF", outline="#B0365A")]),
        ]),
        node("LevelUp", (-240, 420), [sprite("gallery_levelup", (220, 220), 26),
                                      {"type": "HideEffect", "mf_HideTime": 0.8}], active=False),
    ])
    board = node("Board", (0, 0), [], [
        node("Back", (0, -40), [sprite("gallery_wall", (700, 920), 0, True)]),
        node("Grid", (-226, 328), [{"type": "UIGrid", "cellWidth": 226, "cellHeight": 148, "maxPerLine": 3}]),
    ])
    skip = node("SkipCOll", (0, 0), [{"type": "UIPanel", "depth": 160},
                                    sprite("white", (720, 1280), 0, alpha=0.01), collider()], active=False)
    fields = dict(BAR_FIELDS)
    fields.update({
        "fade": "BackSprite",
        "LevelNumber": "Header/Heart/LevelNumber",
        "NowCount": "Header/GaugeBack/NowCount",
        "LevelUpCount": "Header/GaugeBack/LevelUpCount",
        "_Grid": "Board/Grid",
        "GageSprite": "Header/GaugeBack/Fill",
        "Level_Effect": "Header/LevelUp",
        "HeartImg_": "Header/Heart",
        "SkipColl": "SkipCOll",
        "Tutorial_Obj": "Tutorial",
        "sTitle": "Header/Ribbon/Title",
    })
    comps = [{"type": "UIPanel", "depth": 120}] + open_close() + [{"type": "Panel_GalleryUI", "fields": fields}]
    return node("Panel_Gallery", None, comps, [
        backdrop("#F3E6D2", 118),
        header, board,
        node("Bar", None, [], [], template="Prefabs/UI/Part/LobbyBar"),
        node("Tutorial", (0, 0), [], [], active=False),
        skip,
    ])


# ---------------------------------------------------------------------------------------------------
# Picture viewer

def panel_picture():
    card = node("Popup", (0, 30), [{"type": "TweenScale", "from": [0.85, 0.85], "to": [1, 1], "duration": 0.25,
                                   "curve": "OutBack"}], [
        node("Back", (0, 0), [sprite("panel", (660, 1080), 1, True)]),
        node("Frame", (0, 250), [sprite("gallery_frame", (620, 468), 2, True)], [
            node("Picture", (0, 0), [texture("tarsel_texture/gallery/Gallery_01", (576, 432), 3)]),
        ]),
        node("DateBack", (0, -20), [sprite("gallery_chapter_box", (300, 44), 2, True)], [
            node("Date", (0, 1), [label((280, 36), 26, 4, "#FFFFFF", outline="#7A4A2A")]),
        ]),
        node("Ment", (0, -76), [label((600, 50), 36, 4)]),
        node("InterviewBack", (0, -290), [sprite("gallery_note", (600, 340), 2, True)], [
            node("Interview", (0, 0), [label((560, 310), 24, 4, "#6B4A2E", spacingY=4, overflow="Wrap")]),
        ]),
        node("Button", (0, -500), [sprite("btn_green", (300, 96), 5, True), collider(), {"type": "UIButton"}], [
            node("Icon", (-96, 2), [sprite("icon_coin", (56, 56), 7)]),
            node("Label", (26, 4), [label((170, 50), 36, 7, "#FFFFFF", shadow="#2E8F3B")]),
        ]),
    ])
    reward = node("RewardPopup", (0, 0), [{"type": "UIPanel", "depth": 170}], [
        # No collider: a tap goes through to the viewer, which hides this popup first.
        node("Dim", (0, 0), [sprite("white", (720, 1280), 0, color="#000000", alpha=0.45)]),
        node("Card", (0, 0), [sprite("panel", (440, 380), 1, True),
                              {"type": "TweenScale", "from": [0.6, 0.6], "to": [1, 1], "duration": 0.3,
                               "curve": "OutBack"}], [
            node("Burst", (0, 40), [sprite("gallery_reward_burst", (300, 300), 2)]),
            node("Coin", (0, 40), [sprite("gold_icon", (130, 130), 3)]),
            node("Label", (0, -110), [label((300, 60), 44, 4, "#FFFFFF", outline="#A87E24")]),
        ]),
    ], active=False)
    fields = {
        "fade": "BackSprite",
        "CloseColl": "back_blocker",
        "GetReward": "Popup/Button",
        "Time_Date": "Popup/DateBack/Date",
        "Ment_Data": "Popup/Ment",
        "Interview_Data": "Popup/InterviewBack/Interview",
        "Picture_Data": "Popup/Frame/Picture",
        "RewardPopupObj": "RewardPopup",
        "BtnGoldCnt_Label": "Popup/Button/Label",
        "RewardPopupCnt_Label": "RewardPopup/Card/Label",
    }
    comps = [{"type": "UIPanel", "depth": 130}] + open_close() + [{"type": "Panel_Picture", "fields": fields}]
    return node("Panel_Picture", None, comps, [
        node("BackSprite", (0, 0), [{"type": "UIPanel", "depth": 128},
                                    sprite("dim", (1500, 2600), 0, alpha=0.7)]),
        node("back_blocker", (0, 0), [sprite("white", (720, 1280), 0, alpha=0.01), collider()]),
        card, reward,
    ])


# ---------------------------------------------------------------------------------------------------
# Coin shop

PACK_COINS = [800, 1700, 2000, 3300, 7000, 15000, 30000]


def product_list(layout, y):
    cells = []
    for k in range(7):
        cells.append(node(f"BtnBuy{k + 1}_{layout}", None,
                          [sprite("shop_card", (300, 180), 32, True), collider(), {"type": "UIButton"}], [
            node("Heap", (0, 20), [sprite(f"shop_coins_{k + 1}", (140, 120), 33)]),
            node("Amount", (0, -62), [label((260, 44), 34, 34, "#A87E24", text=str(PACK_COINS[k]),
                                            outline="#FFFFFF")]),
        ]))
    cells.append(node(f"BtnAd_{layout}", None, [sprite("btn_blue", (300, 180), 32, True), collider(),
                                                 {"type": "UIButton"}], [
        node("AdTimer", (-86, 20), [sprite("shop_clock", (72, 72), 33)]),
        node("Play", (90, 40), [sprite("shop_play", (64, 48), 33)]),
        node("Title", (20, -18), [label((240, 40), 28, 34, "#FFFFFF", shadow="#1F5C91")]),
        node("Action", (0, -60), [label((260, 40), 30, 34, "#FFFFFF", shadow="#1F5C91")]),
    ]))
    return node(f"ProductList_{layout}", (0, y), [], [
        node("Grid", (-160, 300), [{"type": "UIGrid", "cellWidth": 320, "cellHeight": 196, "maxPerLine": 2}],
             cells),
    ])


def coin_shop():
    ribbon_title = lambda name: node("Ribbon", (0, 0), [sprite("ribbon", (380, 84), 30, True)], [
        node(name, (0, 6), [label((330, 56), 38, 31, "#FFFFFF", outline="#8A3820")])])
    close = node("BtnClose", (300, 0), [sprite("btn_close", (80, 80), 35), collider(), {"type": "UIButton"}])
    top_game = node("top_Game", (0, 506), [], [
        ribbon_title("Title"),
        node("Coin", (0, -96), [sprite("coin_bar", (250, 64), 30, True)], [
            node("Icon", (-112, 0), [sprite("icon_coin", (64, 64), 31)]),
            node("Label", (10, 0), [label((160, 44), 32, 32)]),
        ]),
        close,
    ], active=False)
    top_lobby = node("top_Lobby", (0, 506), [], [ribbon_title("Title"), dict(close)], active=False)
    popup = node("Popup", (0, 0), [{"type": "TweenScale", "from": [0.9, 0.9], "to": [1, 1], "duration": 0.25,
                                   "curve": "OutBack"}], [
        node("Back", (0, -20), [sprite("panel", (680, 860), 20, True)]),
        product_list("Lobby", -40),
        product_list("Game", -60),
    ])
    fields = dict(BAR_FIELDS)
    fields.update({
        "fade": "BackSprite",
        "ProductListLobby": "Popup/ProductList_Lobby",
        "ProductListGame": "Popup/ProductList_Game",
        "noTopGoldLabel": "top_Game/Coin/Label",
        "BackG": "BackG",
        "sTitle": "top_Lobby/Ribbon/Title",
        "sTitle2": "top_Game/Ribbon/Title",
        "sFreeAd_Lobby": "Popup/ProductList_Lobby/Grid/BtnAd_Lobby/Title",
        "sShowAd_Lobby": "Popup/ProductList_Lobby/Grid/BtnAd_Lobby/Action",
        "sFreeAd_Game": "Popup/ProductList_Game/Grid/BtnAd_Game/Title",
        "sShowAd_Game": "Popup/ProductList_Game/Grid/BtnAd_Game/Action",
    })
    comps = [{"type": "UIPanel", "depth": 120}] + open_close() + [{"type": "CoinShopPopupUI", "fields": fields}]
    return node("CoinShopPopup", None, comps, [
        node("BackSprite", (0, 0), [{"type": "UIPanel", "depth": 118},
                                    sprite("dim", (1500, 2600), 0, alpha=0.6), collider()]),
        node("BackG", (0, 0), [sprite("white", (720, 1280), 1, color="#F3E6D2"), collider()], active=False),
        node("IngameBg", (0, 0), []),
        popup, top_game, top_lobby,
        node("Bar", None, [], [], template="Prefabs/UI/Part/LobbyBar"),
    ])


# ---------------------------------------------------------------------------------------------------
# Music room

TRACKS = 6


def track_button(i):
    y = -60 - 80 * i
    return node(f"Track_{i}", (40, y), [sprite("music_track", (480, 70), 32, True), collider(),
                                       # Paths from the template's root.
                                       {"type": "MusicObject", "fields": {
                                           k: f"Player/Tracks/Track_{i}/{k}"
                                           for k in ("Lock", "play_on", "play_off", "Play_Bgm")}}], [
        node("Title", (-60, 2), [label((300, 44), 30, 33, "#2E5C8F", text=f"No. {i + 1}")]),
        # play_off is the playing look, shown by SetOn_Off(true).
        node("play_on", (200, 0), [sprite("music_play_off", (52, 52), 34)]),
        node("play_off", (200, 0), [sprite("music_play_on", (52, 52), 34)], active=False),
        node("Play_Bgm", (200, 0), [sprite("music_chosen", (52, 52), 34)], active=False),
        node("Lock", (0, 0), [sprite("music_lock", (480, 70), 36, True)], [
            node("Label", (0, 2), [label((440, 44), 26, 37, "#FFFFFF", outline="#4A3A6A")]),
        ]),
    ])


def panel_music():
    marker = lambda name, icon, x: node(name, (x, -60), [sprite(icon, (34, 60), 35),
                                                        {"type": "BgmSeletMoveAndMusicPlay"}], active=False)
    player = node("Player", (0, 0), [], [
        node("Base", (0, 250), [sprite("music_player", (520, 368), 30)]),
        node("Disc", (-60, 250), [sprite("music_disc", (280, 280), 31)]),
        node("LpNeedle", (150, 380), [{"type": "TweenRotation", "group": OWN, "enabled": False,
                                       "from": [0, 0, 0], "to": [0, 0, 22], "duration": 0.25}], [
            node("Arm", (0, -100), [sprite("music_needle", (60, 260), 33)]),
        ]),
        node("Tracks", (0, 0), [], [track_button(i) for i in range(TRACKS)]),
        marker("Selector", "music_preview", -250),
        marker("BgmSelector", "music_choice", -290),
    ])
    top = node("top_Lobby", (0, 506), [], [
        node("Ribbon", (0, 0), [sprite("ribbon", (380, 84), 30, True)], [
            node("Title", (0, 6), [label((330, 56), 38, 31, "#FFFFFF", outline="#8A3820",
                                         text_id="Panel_Music_Title")])]),
        node("back", (300, 0), [sprite("btn_close", (80, 80), 35), collider(), {"type": "UIButton"}]),
    ])
    fields = dict(BAR_FIELDS)
    fields.update({
        "Selector_Obj": "Player/Selector",
        "BgmSelector_Obj": "Player/BgmSelector",
        "LpNeedle_Obj": "Player/LpNeedle",
        "Tutorial_Obj": "Tutorial",
        "GameOpject_Music_Bgm": [f"Player/Tracks/Track_{i}" for i in range(TRACKS)],
    })
    comps = [{"type": "UIPanel", "depth": 120}] + open_close() + [{"type": "MusicRoom", "fields": fields}]
    return node("Panel_Music", None, comps, [
        backdrop("#E6F0F8", 118),
        top, player,
        node("Bar", None, [], [], template="Prefabs/UI/Part/LobbyBar"),
        node("Tutorial", (0, 0), [], [], active=False),
    ])


# ---------------------------------------------------------------------------------------------------
# Skill and boost shops

def small_shop(name, title_id, body, fields, component):
    popup = node("Popup", (0, 20), [{"type": "TweenScale", "from": [0.8, 0.8], "to": [1, 1], "duration": 0.25,
                                    "curve": "OutBack"}], [
        node("Back", (0, 0), [sprite("panel", (560, 640), 0, True)], [
            node("CoinBack", (0, -130), [sprite("coin_bar", (250, 64), 2, True)], [
                node("Icon", (-112, 0), [sprite("icon_coin", (64, 64), 3)]),
                node("Label", (10, 0), [label((160, 44), 32, 4)]),
            ]),
        ]),
        node("Ribbon", (0, 302), [sprite("ribbon", (420, 96), 2, True)], [
            node("Title", (0, 8), [label((380, 56), 40, 3, "#FFFFFF", text_id=title_id, outline="#8A3820")]),
        ]),
    ] + body)
    comps = [{"type": "UIPanel", "depth": 130}] + open_close() + [{"type": component, "fields": fields}]
    return node(name, None, comps, [
        node("BackSprite", (0, 0), [{"type": "UIPanel", "depth": 128},
                                    sprite("dim", (1500, 2600), 0, alpha=0.6), collider()]),
        popup,
    ])


def buy_button(path_parent, price_name):
    return node("BtnBuy", (0, -230), [sprite("btn_green", (280, 100), 2, True), collider(), {"type": "UIButton"}], [
        node("Icon", (-86, 2), [sprite("icon_coin", (56, 56), 4)]),
        node(price_name, (24, 4), [label((170, 50), 36, 4, "#FFFFFF", shadow="#2E8F3B")]),
    ])


def skill_shop():
    icons = [node(f"Icon{k + 1}", (0, 150), [sprite(f"bottom_btn_0{k + 1}", (150, 150), 2)], active=False)
             for k in range(4)]
    body = icons + [
        node("Name", (0, 50), [label((480, 50), 36, 3)]),
        node("Info", (0, -30), [label((480, 100), 26, 3, "#7A5A3A", overflow="Wrap")]),
        node("Button", (0, 0), [], [
            buy_button("Popup/Button", "Price"),
            node("BtnClose", (250, 290), [sprite("btn_close", (80, 80), 5), collider(), {"type": "UIButton"}]),
        ]),
    ]
    fields = {"fade": "BackSprite", "priceLabel": "Popup/Button/BtnBuy/Price", "sName": "Popup/Name",
              "sExplanation": "Popup/Info", "coinLabel": "Popup/Back/CoinBack/Label",
              "Icon": [f"Popup/Icon{k + 1}" for k in range(4)]}
    return small_shop("SkillShopPopup", "Popup_SkillShop_Title", body, fields, "SkillShopPopupUI")


def boost_shop():
    body = [
        node("Icon", (0, 140), [sprite("NoneFrame", (170, 170), 2)]),
        node("Name", (0, 20), [label((480, 50), 36, 3)]),
        buy_button("Popup", "Price"),
        node("BtnClose", (250, 290), [sprite("btn_close", (80, 80), 5), collider(), {"type": "UIButton"}]),
    ]
    fields = {"fade": "BackSprite", "NowCoinCount": "Popup/Back/CoinBack/Label", "BoostName": "Popup/Name",
              "BoostCount": "Popup/BtnBuy/Price", "BuyBoost": "Popup/BtnBuy", "CloseBtn": "Popup/BtnClose",
              "BoostIcon": "Popup/Icon"}
    return small_shop("BoostShopPopup", "Popup_BoostShop_Title", body, fields, "BoostShopPopupUI")


def main():
    write("Part/LobbyBar", lobby_bar())
    write("ScrollItem/PictureLine", picture_line())
    write("Panel_Gallery", panel_gallery())
    write("Panel_Picture", panel_picture())
    write("CoinShopPopup", coin_shop())
    write("Panel_Music", panel_music())
    write("SkillShopPopup", skill_shop())
    write("BoostShopPopup", boost_shop())


if __name__ == "__main__":
    main()
