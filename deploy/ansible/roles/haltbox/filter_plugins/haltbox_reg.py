# Value lines of a registry file, written exactly as "haltbox-reg export" writes them, so that
# the program and haltbox-reg read the role's files with the rules they use for their own.
#
# A text goes between double quotes, with every backslash and double quote preceded by a
# backslash. A text that holds a line break or a NUL cannot stand between quotes: it is written
# as the registry editor writes such text, hex(1): its UTF-16LE code units and a terminating
# zero, as bytes, wrapped once a line reaches column 77.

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
    return "\r\n".join(out)


def haltbox_reg_value(data, name):
    """One value line (or a hex(1) value over several lines, joined by CR LF): "name"=data."""
    name = str(name)
    if name == "" or _has_line_break(name):
        raise AnsibleFilterError("haltbox: %r is not a setting's name" % name)
    text = _stored_text(name, data)
    head = _quote(name) + "="
    if not _has_line_break(text) and "\0" not in text:
        return head + _quote(text)
    return _hex_lines(head + "hex(1):", (text + "\0").encode("utf-16-le"))


class FilterModule(object):
    def filters(self):
        return {"haltbox_reg_value": haltbox_reg_value}
