      * Stand-in for the run-time copybook UXRAHAS2 of the target system, for
      * the syntax check of generated programs: the 31 adjunct bytes of one
      * map field at level 15, with the names generated programs use. The
      * attribute byte and the outline are its last two bytes.
       15  QYZHAST-OUTPUT-STATUS.
           20  FILLER PIC X.
             88  QYZHAST-OUTPUT-SELECTED VALUE "Y".
           20  FILLER PIC X.
             88  QYZHAST-ASTERISK-FILL VALUE "Y".
             88  QYZHAST-NO-ASTERISK-FILL VALUE "N".
           20  QYZHAST-AOUT PIC X.
           20  FILLER PIC X.
             88  QYZHAST-SET-DEFINED VALUE "D".
             88  QYZHAST-SET-DEFINED-XATTR VALUE "X".
             88  QYZHAST-ATTR-ALL-RESET VALUE "R".
             88  QYZHAST-XATTR-ALL-RESET VALUE "S".
             88  QYZHAST-MDT-DEFAULT VALUE "M".
       15  FILLER PIC X.
         88  QYZHAST-USE-ATTR VALUE "Y".
       15  FILLER PIC X.
         88  QYZHAST-USE-XATTR VALUE "Y".
       15  FILLER PIC X.
         88  QYZHAST-SET-MODIFIED VALUE "Y".
         88  QYZHAST-SET-UNMODIFIED VALUE "N".
       15  FILLER PIC X.
         88  QYZHAST-SET-ALPHAMERIC VALUE "A".
         88  QYZHAST-SET-NUMERIC VALUE "N".
       15  FILLER PIC X.
         88  QYZHAST-SET-PROTECT VALUE "P".
         88  QYZHAST-SET-UNPROTECT VALUE "U".
       15  FILLER PIC X.
         88  QYZHAST-BRIGHT-DETECT VALUE "B".
         88  QYZHAST-DARK-NOT-DETECT VALUE "D".
         88  QYZHAST-DISP-NOT-DETECT VALUE "N".
       15  FILLER PIC X.
         88  QYZHAST-MONO VALUE "0".
         88  QYZHAST-BLUE VALUE "1".
         88  QYZHAST-RED VALUE "2".
         88  QYZHAST-PINK VALUE "3".
         88  QYZHAST-GREEN VALUE "4".
         88  QYZHAST-TURQ VALUE "5".
         88  QYZHAST-YELLOW VALUE "6".
         88  QYZHAST-WHITE VALUE "7".
       15  FILLER PIC X.
         88  QYZHAST-NO-HILITE VALUE "0".
         88  QYZHAST-BLINK VALUE "1".
         88  QYZHAST-RVIDEO VALUE "2".
         88  QYZHAST-USCORE VALUE "3".
       15  QYZHAST-FMOD PIC X.
         88  QYZHAST-MODIFIED VALUE "Y".
         88  QYZHAST-IS-MODIFIED VALUE "Y".
       15  QYZHAST-MOD-SWITCH PIC X.
       15  FILLER PIC X.
         88  QYZHAST-BLANK VALUE "Y".
       15  QYZHAST-FLEN PIC S9(4) COMP.
       15  QYZHAST-FNNN PIC S9(4) COMP.
       15  FILLER PIC X(10).
       15  QYZHAST-ATTRIBUTE PIC X.
       15  QYZHAST-OUTLINE PIC X.
