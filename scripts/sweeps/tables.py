"""The conversion tables the texts and layout kinds write under, with their code pages and own
characters, and the change that puts a definition under one."""


from .common import controls_of


# The "texts" kind: texts of each conversion table's own characters in every text field of the
# docs' field tables. Each table names its workstation and host code pages as Python's codecs
# name them; None where Python has no codec of the host code page (IBM939, IBM930, IBM933,
# IBM935, IBM937), whose host check is left out. Its characters (bytes in the workstation code
# page; BIG5 as Python's cp950 names it, whose euro sign A3E1 the converter's BIG5 has too): a
# single-byte table's Latin-1 letters; a double-byte table's characters whose trail byte
# is an ASCII letter ("trail letters": 顧 8CDA, 客 8B71 ...) or one of @ [ \ ] ^ _ { | } ("trail
# symbols": 叩 9240, 充 8F5B, 予 975C ...), the characters texts are filled with ("fill", in
# both code pages), a character the workstation code page lacks and one the host code page lacks,
# and the workstation code page's lead bytes ("lead", for --texts-lead-bytes).
TEXT_TABLES = {
    "": dict(ws="cp437", host="cp037", letters="", lacks_ws="\u0142", lacks_host="\u2500\u2502"),
    "ZQNCVDEU": dict(ws="cp850", host="cp273", letters="ÄÖÜäöüß", lacks_ws="€", lacks_host="─"),
    "ZQNCVPTB": dict(ws="cp850", host="cp037", letters="ãçõéÁÇ", lacks_ws="ł", lacks_host="│"),
    # 顧 8CDA 客 8B71 名 96BC 北 966B 和 9861 但 9241 住 8F5A 吸 8B7A; 叩 9240 充 8F5B 予 975C
    # 云 895D 与 975E 垣 8A5F 倍 947B 倒 937C 党 937D; ① 8740 is not in IBM939 or IBM930.
    "ZQNCVJPN": dict(ws="cp932", host=None, trail="顧客名北和但住吸", symbols="叩充予云与垣倍倒党",
                     lead=[[129, 159], [224, 252]], fill="顧客名北和但住吸叩充予云与垣倍倒党", lacks_ws="한", lacks_host="①"),
    "ZQNCVJPK": dict(ws="cp932", host=None, trail="客和北吸住但", symbols="予党倒倍与云充垣叩",
                     lead=[[129, 159], [224, 252]], fill="予党倒倍与云充垣叩客和北吸住但", lacks_ws="갂", lacks_host="①"),
    # 갂 8141 (in IBM933), 갴 815A, 갵 8161, 걕 817A (not in IBM933); CP949 has no trail symbols.
    "ZQNCVKOR": dict(ws="cp949", host=None, trail="갂갴갵걕", symbols="", fill="갂한국고객어",
                     lead=[[129, 254]], lacks_ws="髙", lacks_host="갴"),
    # 丄 8141 乑 815A 乤 8161 亃 817A; 丂 8140 乕 815B 乗 815C 乚 815D 乛 815E 乢 815F 亄 817B
    # 亅 817C 亇 817D: GBK's own characters, none of them in IBM935, which fills with 客户名称北京.
    "ZQNCVCHS": dict(ws="gbk", host=None, trail="丄乑乤亃", symbols="丂乕乗乚乛乢亄亅亇", fill="客户名称北京",
                     lead=[[129, 254]], lacks_ws="ł", lacks_host="丂"),
    # 丕 A541 仟 A561 俚 AB5A 叭 A57A; 一 A440 久 A45B 么 A45C 乞 A45E 也 A45D 于 A45F 叻 A57B
    # 咪 AB7D 咽 AB7C; € A3E1 is not in IBM937.
    "ZQNCVCHT": dict(ws="cp950", host=None, trail="丕仟俚叭", symbols="一久么乞也于叻咪咽",
                     lead=[[129, 254]], fill="一久么乞也于叻咪咽丕仟俚叭", lacks_ws="ł", lacks_host="€"),
}


DOUBLE_BYTE_TABLES = [name for name, table in TEXT_TABLES.items() if table.get("fill")]


# The code pages as the docs name them, for the alarms.
CODE_PAGE_NAMES = {"cp437": "IBM437", "cp850": "IBM850", "cp932": "IBM943", "cp949": "CP949", "gbk": "GBK",
                   "cp950": "BIG5", "cp037": "IBM037", "cp273": "IBM273"}


# With --texts-lead-bytes the runs under a double-byte table give its workstation code page's
# lead bytes as the character set's leadByteRanges, instead of leaving them to the table.
TEXTS_LEAD_BYTES = []


def on_table(name):
    """The change that makes every Control request name the conversion table (the default: none),
    leaving out the character set's double-byte fields under a double-byte table so that the
    table's own stand (or giving the table's lead bytes, with --texts-lead-bytes), at comment
    level STATEMENTS."""
    def change(copied):
        for control in controls_of(copied):
            if name:
                control["convTableName"] = name
            else:
                control.pop("convTableName", None)
            if name in DOUBLE_BYTE_TABLES and isinstance(control.get("characterSet"), dict):
                for key in ("leadByteRanges", "dbcsBlank", "dbcsAsterisk"):
                    control["characterSet"].pop(key, None)
            if name in DOUBLE_BYTE_TABLES and TEXTS_LEAD_BYTES:
                control.setdefault("characterSet", {})["leadByteRanges"] = TEXT_TABLES[name]["lead"]
            # Every line of the 4GL texts a comment line of the programs.
            control["commentLvl"] = "STATEMENTS"
    return change
