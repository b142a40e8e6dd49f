      * Stand-in for the values the transaction monitor's translator gives
      * its functions KQFRESP(<condition>) and KQFVALUE(<state>): the
      * response conditions and resource states the generated programs
      * test, one item each. A condition the monitor does not have is
      * declared nowhere.
       01  KQFRESP.
           05  KQFRESP-NORMAL          PIC S9(8) COMP VALUE 0.
           05  KQFRESP-EOF             PIC S9(8) COMP VALUE 1.
           05  KQFRESP-NOTFND          PIC S9(8) COMP VALUE 2.
           05  KQFRESP-DUPREC          PIC S9(8) COMP VALUE 3.
           05  KQFRESP-DUPKEY          PIC S9(8) COMP VALUE 4.
           05  KQFRESP-INVREQ          PIC S9(8) COMP VALUE 5.
           05  KQFRESP-IOERR           PIC S9(8) COMP VALUE 6.
           05  KQFRESP-NOTOPEN         PIC S9(8) COMP VALUE 7.
           05  KQFRESP-ENDFILE         PIC S9(8) COMP VALUE 8.
           05  KQFRESP-LENGERR         PIC S9(8) COMP VALUE 9.
           05  KQFRESP-ITEMERR         PIC S9(8) COMP VALUE 10.
           05  KQFRESP-PGMIDERR        PIC S9(8) COMP VALUE 11.
           05  KQFRESP-TRANSIDERR      PIC S9(8) COMP VALUE 12.
           05  KQFRESP-ENDDATA         PIC S9(8) COMP VALUE 13.
           05  KQFRESP-TERMIDERR       PIC S9(8) COMP VALUE 14.
           05  KQFRESP-QIDERR          PIC S9(8) COMP VALUE 15.
           05  KQFRESP-JIDERR          PIC S9(8) COMP VALUE 16.
           05  KQFRESP-SYSIDERR        PIC S9(8) COMP VALUE 17.
           05  KQFRESP-ENVDEFERR       PIC S9(8) COMP VALUE 18.
           05  KQFRESP-NOTAUTH         PIC S9(8) COMP VALUE 19.
       01  KQFVALUE.
           05  KQFVALUE-ENABLED        PIC S9(8) COMP VALUE 1.
