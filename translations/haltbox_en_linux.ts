<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>haltbox::TerminationType</name>
    <message>
        <source>HaltBox is logging off Windows at</source>
        <translation>HaltBox is logging off the desktop session at</translation>
    </message>
    <message>
        <source>HaltBox is forcefully logging off Windows at</source>
        <translation>HaltBox is forcefully logging off the desktop session at</translation>
    </message>
</context>
</TS>
