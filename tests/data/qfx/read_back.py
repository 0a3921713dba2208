# Reads a QFX file with ofxparse and prints what it understood as JSON, so that a test can
# compare it with what was written. Usage: read_back.py FILE
import json
import sys

import ofxparse


def main(path):
    with open(path, "rb") as fh:
        ofx = ofxparse.OfxParser.parse(fh)
    accounts = []
    for account in ofx.accounts:
        transactions = []
        for t in account.statement.transactions:
            transactions.append({
                "amount": str(t.amount),
                "date": t.date.strftime("%Y-%m-%d %H:%M:%S"),
                "payee": t.payee,
                "memo": t.memo,
                "id": t.id,
                "checknum": getattr(t, "checknum", "") or "",
            })
        accounts.append({"id": account.account_id, "type": int(account.type), "transactions": transactions})
    securities = [{"id": s.uniqueid, "name": s.name, "ticker": s.ticker or ""} for s in getattr(ofx, "security_list", [])]
    json.dump({"accounts": accounts, "securities": securities}, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main(sys.argv[1])
