"""The words of the stage titles (English, Korean, Japanese): a place a chapter walks through and the
thing a stage is about. A title is "<place> <thing>" ("<place>의 <thing>", "<place>の<thing>")."""

PLACES = {
    1: [("Lantern Lane", "등불 골목", "灯りの小道"), ("Old Mill", "옛 방앗간", "古い水車小屋"),
        ("Reed Marsh", "갈대 늪", "葦の沼"), ("Clock Tower", "시계탑", "時計塔"),
        ("Hill Orchard", "언덕 과수원", "丘の果樹園"), ("Stone Bridge", "돌다리", "石の橋"),
        ("Quiet Library", "조용한 서재", "静かな書庫"), ("Bell Square", "종 광장", "鐘の広場"),
        ("Misty Ford", "안개 나루", "霧の渡し"), ("Potter's Yard", "도공의 마당", "陶工の庭"),
        ("Moss Stair", "이끼 계단", "苔の階段"), ("Willow Bank", "버드나무 둑", "柳の土手")],
    2: [("Sand Road", "모래 길", "砂の道"), ("Salt Flats", "소금 평원", "塩の平原"),
        ("Harbour Wall", "항구 방파제", "港の防波堤"), ("Cliff Path", "절벽 길", "崖の道"),
        ("Lighthouse", "등대", "灯台"), ("Tide Pools", "조수 웅덩이", "潮だまり"),
        ("Market Arcade", "시장 회랑", "市場の回廊"), ("Copper Mine", "구리 광산", "銅の鉱山"),
        ("Night Train", "밤 열차", "夜行列車"), ("Dune Camp", "사구 야영지", "砂丘の野営地"),
        ("Windmill Row", "풍차 거리", "風車の通り"), ("Glass House", "유리 온실", "ガラスの温室")],
    3: [("Snow Pass", "눈 고개", "雪の峠"), ("Star Chart Room", "별지도 방", "星図の間"),
        ("Frost Garden", "서리 정원", "霜の庭"), ("Sky Deck", "하늘 갑판", "空の甲板"),
        ("Crystal Cave", "수정 동굴", "水晶の洞窟"), ("Silent Abbey", "고요한 수도원", "静かな修道院"),
        ("Aurora Field", "오로라 들판", "オーロラの野"), ("North Gate", "북문", "北の門"),
        ("Ember Forge", "불씨 대장간", "残り火の鍛冶場"), ("Moon Well", "달 우물", "月の井戸"),
        ("Last Archive", "마지막 기록관", "最後の記録庫"), ("Dawn Tower", "새벽 탑", "夜明けの塔")],
}

THINGS = {
    "slate": ("Slates", "석판", "石板"),
    "ice": ("Ice", "얼음", "氷"),
    "blocker": ("Stones", "돌덩이", "石ころ"),
    "fslate": ("Covers", "덮개", "覆い"),
    "prison": ("Cages", "우리", "檻"),
    "jewel": ("Jewels", "보석", "宝石"),
    "web": ("Webs", "거미줄", "くもの巣"),
    "virus": ("Moss", "이끼", "苔"),
    "ironbox": ("Iron Boxes", "쇠상자", "鉄の箱"),
    "ironslate": ("Iron Floor", "쇠 바닥", "鉄の床"),
    "marble": ("Marbles", "구슬", "ビー玉"),
    "compass": ("Compasses", "나침반", "羅針盤"),
    "letter": ("Letters", "편지", "手紙"),
    "torch": ("Torches", "횃불", "たいまつ"),
    "cave": ("Caves", "동굴", "洞窟"),
    "gold": ("Gold", "금괴", "金の延べ棒"),
    "painting": ("Painting", "그림", "絵画"),
    "bag": ("Coin Bags", "동전 주머니", "小銭袋"),
    "cblock": ("Colour Stones", "색 돌", "色の石"),
    "movebox": ("Spare Moves", "여분의 수", "おまけの手"),
    "bubbleblock": ("Bubbles", "거품", "あわ"),
    "inkcan": ("Ink Pots", "잉크병", "インク壺"),
    "special": ("Ready Sparks", "준비된 불꽃", "用意された火花"),
    "cbomb": ("Rainbow Orbs", "무지개 구슬", "虹の玉"),
    "clock": ("Clock Bombs", "시계 폭탄", "時計爆弾"),
    "crayon": ("Crayons", "크레용", "クレヨン"),
    "geyser": ("Springs", "샘", "泉"),
    "rocket": ("Rockets", "로켓", "ロケット"),
    "ink": ("Ink", "잉크", "インク"),
    "iceberg": ("Icebergs", "빙산", "氷山"),
    "scroll": ("Scrolls", "족자", "掛け軸"),
    "castella": ("Cakes", "카스텔라", "カステラ"),
    "artifact": ("Relics", "유물", "遺物"),
    "conveyor": ("Belts", "벨트", "ベルト"),
    "fence": ("Fences", "울타리", "垣根"),
    "grow": ("New Ground", "새 땅", "新しい床"),
    "wind": ("Wind", "바람", "風"),
    "countdown": ("Fuses", "도화선", "導火線"),
    "colours": ("Colours", "색", "色"),
    "score": ("Points", "점수", "得点"),
    "cslate": ("Painted Covers", "색 덮개", "色の覆い"),
    "drum": ("Ink Drums", "잉크 드럼", "インクの樽"),
}


def title(stage, thing):
    chapter = (stage - 1) // 100 + 1
    places = PLACES[chapter]
    place = places[(stage * 5) % len(places)]
    noun = THINGS[thing]
    return (f"{place[0]} {noun[0]}", f"{place[1]}의 {noun[1]}", f"{place[2]}の{noun[2]}")
