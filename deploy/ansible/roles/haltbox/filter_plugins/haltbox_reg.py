# Value lines of a registry file in the registry editor's 8-bit form ("REGEDIT4"), whose texts are
# in the machine's encoding, UTF-8: a file that a diff can show and a person can read, and that
# the program and haltbox-reg read with the rules they use for their own.
#
# A text goes between double quotes, with every backslash and double quote preceded by a
# backslash. A text that holds a line break or a NUL cannot stand between quotes: it is written
# as the registry editor writes such text, hex(1): in a REGEDIT4 file its bytes in the file's
# encoding (UTF-8) and a terminating zero, wrapped once a line reaches column 77.

import json
import re

from ansible.errors import AnsibleFilterError

# Joins the folders of a folder list (afoldl, sfoldl) in their stored text.
FOLDER_SEPARATOR = "\u0017"
HEX_BREAK_COLUMN = 77


def _quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _has_line_break(text):
    return "\r" in text or "\n" in text


def _stored_text(name, data):
    """The stored text of a setting given as YAML: a switch, a number, a text or a folder list."""
    if isinstance(data, bool):
        return "1" if data else "0"
    if isinstance(data, int):
        return str(data)
    if isinstance(data, str):
        return data
    if isinstance(data, (list, tuple)):
        for folder in data:
            if not isinstance(folder, str) or folder == "" or FOLDER_SEPARATOR in folder:
                raise AnsibleFilterError(
                    "haltbox: %s must be a list of folder paths, got %r" % (name, folder))
        return FOLDER_SEPARATOR.join(data)
    raise AnsibleFilterError(
        "haltbox: %s must be a text, a whole number, true/false or a list of folders, got %r"
        % (name, data))


def _hex_lines(prefix, raw):
    out = []
    line = prefix
    for i, byte in enumerate(raw):
        line += "%02x" % byte
        if i + 1 == len(raw):
            break
        line += ","
        if len(line) >= HEX_BREAK_COLUMN:
            out.append(line + "\\")
            line = "  "
    out.append(line)
    return "\n".join(out)


def haltbox_reg_value(data, name):
    """One value line (or a hex(1) value over several lines): "name"=data."""
    name = str(name)
    if name == "" or _has_line_break(name):
        raise AnsibleFilterError("haltbox: %r is not a setting's name" % name)
    text = _stored_text(name, data)
    head = _quote(name) + "="
    if not _has_line_break(text) and "\0" not in text:
        return head + _quote(text)
    return _hex_lines(head + "hex(1):", (text + "\0").encode("utf-8"))


# The checks of the settings' schema, as "haltbox-reg schema" prints it: the same rules by which the
# program leaves a value of a system file unused.

PLAIN_WHOLE_NUMBER = re.compile(r" *[+-]?[0-9]+ *")
CRYPT_ALPHABET = re.compile(r"[A-Za-z0-9./$=,-]+")
SCRAMBLE_MODULUS = 17
SCRAMBLE_ADDEND = 10


def _scramble(data):
    divisor = len(data) % SCRAMBLE_MODULUS + SCRAMBLE_ADDEND
    out = []
    for i, byte in enumerate(data):
        q, r = divmod(byte, divisor)
        out += [chr(65 + q), chr(90 - r)] if i % 2 == 0 else [chr(90 - q), chr(65 + r)]
    return "".join(out)


def _is_scrambled(text):
    """Whether a text is the scrambled form that HaltBox writes of some text."""
    if len(text) % 2 != 0 or not re.fullmatch(r"[A-Z]+", text):
        return False
    divisor = len(text) // 2 % SCRAMBLE_MODULUS + SCRAMBLE_ADDEND
    data = bytearray()
    for i in range(0, len(text), 2):
        a, b = ord(text[i]) - 65, ord(text[i + 1]) - 65
        q, r = (a, 25 - b) if i // 2 % 2 == 0 else (25 - a, b)
        if q * divisor + r > 255:
            return False
        data.append(q * divisor + r)
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return _scramble(bytes(data)) == text


def _edit_distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        diagonal, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            diagonal, row[j] = row[j], min(diagonal + (ca != cb), row[j] + 1, row[j - 1] + 1)
    return row[len(b)]


def _unknown(name, rules):
    near = [(d, known) for known in sorted(rules, key=str.lower)
            for d in [_edit_distance(name.lower(), known.lower())] if d <= 2]
    if not near:
        return "HaltBox has no setting of this name"
    return "HaltBox has no setting of this name; did you mean %s?" % min(near)[1]


def _quoted(text):
    shown = text if len(text) <= 40 else text[:40] + "..."
    return '"%s"' % shown.replace("\r", " ").replace("\n", " ")


def _text_problem(rule, text):
    kind = rule["kind"]
    if kind == "switch":
        if text in rule["values"]:
            return None
        return "it must be %s, not %s" % (" or ".join('"%s"' % v for v in rule["values"]),
                                          _quoted(text))
    if kind == "number":
        if PLAIN_WHOLE_NUMBER.fullmatch(text) and rule["min"] <= int(text.strip(" ")) <= rule["max"]:
            return None
        meanings = rule.get("meanings", {})
        said = " (%s)" % ", ".join("%s %s" % item for item in sorted(
            meanings.items(), key=lambda item: int(item[0]))) if meanings else ""
        return "it must be a whole number from %d to %d%s, not %s" % (
            rule["min"], rule["max"], said, _quoted(text))
    if kind == "drive-letters":
        if re.fullmatch(r"[A-Z]*", text.strip(" ")):
            return None
        return "it must be drive letters A to Z without separators, not %s" % _quoted(text)
    if kind == "folder-list":
        if text == "" or all(folder.startswith("/") for folder in text.split(rule["separator"])):
            return None
        return "every folder of the list must be an absolute path"
    if kind == "scrambled-text":
        if text == "" or _is_scrambled(text):
            return None
        return "it is not a text in the scrambled form that HaltBox stores"
    if kind == "crypt-hash":
        if any(text.startswith(p) and len(text) > len(p) for p in rule["prefixes"]) \
                and CRYPT_ALPHABET.fullmatch(text):
            return None
        return ("it must be a crypt(3) password hash beginning with %s (mkpasswd -m yescrypt, or "
                "Ansible's password_hash filter)" % ", ".join(rule["prefixes"]))
    return None


# A Unix group's name as the key of its policy: no backslash or bracket that would end the key.
GROUP_NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_.-]*\$?")


def haltbox_settings_problems(schema, machine_defaults, policies, group_policies=None):
    """Every problem of the dicts of settings, as "variable: name: reason" lines; none when all
    of them can be written. schema is the output of "haltbox-reg schema"; group_policies maps a
    Unix group's name to its settings."""
    rules = json.loads(schema)["settings"]
    by_name = {name.lower(): rule for name, rule in rules.items()}
    problems = []
    checked = [("haltbox_machine_defaults", "machine.reg", machine_defaults),
               ("haltbox_policies", "policies.reg", policies)]
    if not isinstance(group_policies or {}, dict):
        problems.append("haltbox_group_policies must be a dict from group names to settings")
        group_policies = {}
    for group, settings in (group_policies or {}).items():
        if not GROUP_NAME.fullmatch(str(group)):
            problems.append("haltbox_group_policies: %r is not a Unix group's name" % (group,))
            continue
        checked.append(("haltbox_group_policies.%s" % group, "policies.reg", settings))
    for variable, file_name, settings in checked:
        if not isinstance(settings, dict):
            problems.append("%s must be a dict of settings" % variable)
            continue
        good = {}
        for name, data in settings.items():
            name = str(name)
            rule = by_name.get(name.lower())
            try:
                text = _stored_text(name, data)
            except AnsibleFilterError as e:
                problems.append("%s: %s" % (variable, str(e).replace("haltbox: ", "", 1)))
                continue
            if rule is None:
                why = _unknown(name, rules)
            elif file_name in rule.get("refused_in", {}):
                why = rule["refused_in"][file_name]
            else:
                why = _text_problem(rule, text)
            if why:
                problems.append("%s: %s: %s" % (variable, name, why))
            else:
                good[name.lower()] = text
        if file_name == "policies.reg":
            # Password protection that a policy switches on needs the policy's own password.
            for switch, password_hash in [("approe", "approh"), ("spproe", "spproh")]:
                if good.get(switch) == "1" and password_hash not in good:
                    problems.append("%s: %s: password protection is switched on, but the policy gives "
                                    "no password hash (%s)" % (variable, switch, password_hash))
    return problems


class FilterModule(object):
    def filters(self):
        return {"haltbox_reg_value": haltbox_reg_value,
                "haltbox_settings_problems": haltbox_settings_problems}
